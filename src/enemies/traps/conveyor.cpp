#include <array>

#include "combat/grid/grid_manager.h"
#include "core/geometry/static_func.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/assets/fields.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// One cell of a belt. It carries the player to the next cell, and shoves enemies and their shots that way.
class Trap_ForceMove final : public Trap {
 public:
  enum class Vector { Up, Left, Down, Right };

  void Describe(Fields& fields) override {
    Trap::Describe(fields);
    FIELDS(flip, ForceVec);
  }

  void OnStart() override {
    constexpr Vec2 kWays[] = {kUp, kLeft, kDown, kRight};
    forceDir = kWays[static_cast<int>(ForceVec)] * (flip ? -1.f : 1.f);
    ArmAfter(kArmingMs);
  }

  void OnUpdate(float deltaTime) override {
    if ((timer += deltaTime) < kStepSeconds) return;
    timer -= kStepSeconds;
    if (Rouge_Player* player = GameMgr::Instance().player) Carry(*player);
    std::array<Collider*, kMostTargets> buffer;
    for (const Collider* rider : StaticFunc::GetEnemiesAndProjs(node->Position(), kShoveRadius, buffer)) {
      if (IHitReciver* receiver = EnemyCtrl::GetHitReciver(rider)) receiver->OnKnock(kShove, forceDir);
    }
  }

 private:
  static constexpr int kArmingMs = 1000;
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kCarrySeconds = 0.2f;
  static constexpr float kShoveRadius = 0.33f;
  static constexpr float kShove = 1;

  /// A belt that leads into a wall stays idle.
  void Arm() override {
    Vec2Pos = GridCtrl::Vec3ToVec2Int(node->Position());
    nextPos = Vec2Pos + Vec2i(forceDir);
    const std::optional<Vec2> next = GridCtrl::Instance()->GetNextMoveavleGridPos(nextPos);
    if (!next) return;
    ActuallnextPos = *next;
    Trap::Arm();
  }

  void Carry(Rouge_Player& player) {
    GameMgr& game = GameMgr::Instance();
    if (game.PlayerPosVec2 != Vec2Pos) {
      if (std::exchange(isPlayerIn, false)) --player.forbiddenMoveCount;
      return;
    }
    if (isPlayerIn || player.forbiddenMove()) return;
    isPlayerIn = true;
    ++player.forbiddenMoveCount;
    game.PlayerPosition = ActuallnextPos;
    game.PlayerPosVec2 = nextPos;
    TweenMove(player.node, ActuallnextPos, kCarrySeconds).Ease(Ease::Linear);
  }

  bool flip = false;
  Vector ForceVec = Vector::Up;

  Vec2 forceDir = kZero;
  /// Its own cell and the next, and the centre of that.
  Vec2i Vec2Pos{0, 0}, nextPos{0, 0};
  Vec2 ActuallnextPos = kZero;
  /// It holds one of the player's `forbiddenMoveCount`.
  bool isPlayerIn = false;
  float timer = 0;
};
REGISTER_CLASS(Trap_ForceMove);

}  // namespace
