#include "core/loop/timers.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

namespace {

/// Brings in a map's boss, and later a knight.
class BossRush1Event final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(bossID, spawnPoint, sps, delaytime);
  }

  void OnStart() override {
    After(kKnightMs, {this, &BossRush1Event::SendKnight});
    After(delaytime * 1000, {this, &BossRush1Event::Summon});
  }

 private:
  static constexpr int kKnightMs = 480'000;
  /// Of the spawn speed, so that the crowd does not hide the boss.
  static constexpr float kSpawnCut = 0.66f;

  void SendKnight() {
    EnemyCtrl& horde = *EnemyCtrl::Instance();
    horde.SpawnEnemy("Enemy_knight", horde.GetSpawnPoints(), GameMgr::Instance().Level);
  }

  void Summon() {
    Rouge_Enemy* boss = TakePooled<Rouge_Enemy>(PoolKey("Enemy/" + bossID + "/" + bossID));
    if (!boss) return;
    const Node* entrance = spawnPoint || sps.empty() ? spawnPoint : RandomOf(sps);
    boss->node->SetPosition(entrance ? entrance->Position() : kZero);
    boss->node->SetActive(true);
    EnemyCtrl& horde = *EnemyCtrl::Instance();
    if (!GameMgr::Instance().TowerGameMode) horde.ChangeEnemySpawnSpeed(-kSpawnCut * horde.GetEnemySpawnSpeed());
  }

  std::string bossID;
  /// It comes at the first, or without that at one of the second, or else at the origin.
  Node* spawnPoint = nullptr;
  std::vector<Node*> sps;
  int delaytime = 10;
};
REGISTER_CLASS(BossRush1Event);

}  // namespace
