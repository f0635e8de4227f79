/*
 * Gathers the figures of one life, partly from events and partly by reading the game's managers
 * after each frame. Events set the result, the spawn counts and the boss; Observe refreshes the
 * rest and extends a hash of the game's state. Runner calls Observe after every step and steers by
 * Over and Seconds. A tally made from an earlier one carries on its hash, life count and time,
 * while the other figures start anew.
 */
#include "playtest/tally.h"

#include <sys/resource.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "enemies/enemy.h"
#include "enemies/fsm/state_machine.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/save_data.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "player/character/player.h"
#include "tower/mode/defended_base.h"
#include "tower/mode/tower_panel.h"
#include "tower/tower.h"

namespace {

int PeakMegabytes() {
  // Linux gives ru_maxrss in KiB, so 524288 becomes 512 MiB. The peak is that of the whole
  // process, including earlier runs in it.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int>(usage.ru_maxrss / 1024);
}

}  // namespace

Tally::Tally(const Tally* earlier) : coinsBefore_(SaveDataManager::Instance().Coin()) {
  if (earlier) {
    hash_ = earlier->hash_;
    lives_ = earlier->lives_ + 1;
    // Lives of 120 s and 60 s leave 180 here for the third. Values are copied and the pointer is
    // not kept, as the earlier tally is destroyed soon after.
    secondsBefore_ = earlier->secondsBefore_ + earlier->seconds_;
  }
  Listen(Events::GameWonWithItems, {this, [this](const ItemTable& items) { End("win", items); }});
  Listen(Events::GameLostWithItems, {this, [this](const ItemTable& items) { End("lose", items); }});
  Listen(Events::EnemySpawned, {this, [this](Rouge_Enemy* enemy) { ++spawned_[enemy->Entity_ID().Text()]; }});
  Listen(Events::BossAppeared, {this, [this](Entity* boss) {
                                  // A boss that is not a Rouge_Enemy becomes null here: it is
                                  // counted as spawned, but its skills are not followed.
                                  boss_ = dynamic_cast<Rouge_Enemy*>(boss);
                                  bossArrival_ = seconds_;
                                  ++spawned_[boss->Entity_ID().Text()];
                                }});
}

void Tally::End(const char* result, const ItemTable& items) {
  result_ = result;
  NoteItems(items);
}

void Tally::NoteItems(const ItemTable& items) {
  items_.clear();
  for (const auto& [id, item] : items) items_.push_back({id.Text(), item->item_cur_level, item->item_CaseDamage});
}

template <class T>
void Tally::Mix(const T& value) {
  // The value must fit in eight bytes and be trivially copyable. Zeroing first gives a shorter
  // one, such as a four-byte float, defined bits in the rest.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  hash_ = (hash_ ^ bits) * 0x9e3779b97f4a7c15u;
  // Multiplication carries only upward, so the high half is folded back into the low one.
  hash_ ^= hash_ >> 32;
}

void Tally::Observe() {
  const GameMgr& game = GameMgr::Instance();
  // Without a player the time stands still too, which Runner counts as no progress.
  if (!game.player) return;
  const float now = UIManager::Instance()->cur_time;
  seconds_ = now;
  level_ = game.Level;
  kills_ = UIManager::Instance()->killCount;
  peakEnemies_ = std::max(peakEnemies_, EnemyCtrl::Instance()->enemiesCount);
  // Once the life is over, the items that came with the result are kept.
  if (!Over()) NoteItems(game.player->m_item_mgr->ItemDics);
  WatchBoss();
  WatchTowers();
  // The hash depends on order: adding, removing or moving a Mix call changes it for the same play.
  Mix(GameRandom().State());
  Mix(game.player->Position());
  Mix(game.player->Hp());
  Mix(game.DealDamageSummary);
}

void Tally::WatchBoss() {
  const Name state = boss_ && boss_->m_fsm ? boss_->m_fsm->CurrentStat() : Name();
  // Goes on only when the state has changed, so a skill that lasts 40 frames counts once, and
  // again when it is re-entered later.
  if (std::exchange(bossState_, state) == state) return;
  if (state.Text().find("Skill") != std::string::npos) ++bossSkills_[state.Text()];
}

void Tally::WatchTowers() {
  const TowerModPanelCtrl* panel = TowerModPanelCtrl::Instance();
  if (!panel) return;
  keepHp_ = TMod_MainManager::Instance()->Hp;
  // Counted afresh each frame, so a tower that is gone drops out.
  towers_.clear();
  for (const auto& [base, tower] : panel->TowerDics) ++towers_[tower->ID];
}

Report Tally::Summary() const {
  Report items = Report::array();
  for (const ItemLine& item : items_)
    items.push_back({{"id", item.id}, {"level", item.level}, {"damage", item.damage}});
  // Only `seconds`, `lives` and the hash span all lives; the other figures of play are the last
  // life's. 12.34 s is given as 12.3. The hash is text, since many JSON readers lose digits of
  // integers beyond 53 bits.
  return {{"result", Over() ? result_ : "running"},
          {"seconds", Round((secondsBefore_ + seconds_) * 10) / 10.},
          {"lives", lives_},
          {"level", level_},
          {"kills", kills_},
          {"reward", SaveDataManager::Instance().Coin() - coinsBefore_},
          {"peak_enemies", peakEnemies_},
          {"items", items},
          {"spawned", spawned_},
          {"boss_skills", bossSkills_},
          {"boss_seconds", bossArrival_ > 0 ? Round(seconds_ - bossArrival_) : 0},
          {"towers", towers_},
          {"keep_hp", keepHp_},
          {"state_hash", Format("{0:016x}", hash_)},
          {"peak_rss_mb", PeakMegabytes()}};
}
