// What a kill pays.

#include "combat/grid/grid_manager.h"
#include "combat/pickups/chest.h"
#include "combat/pickups/coins.h"
#include "combat/pickups/heal_drop.h"
#include "core/geometry/static_func.h"
#include "core/scene/map_needs.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"
#include "player/character/player.h"

namespace {

const MapNeeds kMapNeeds("the horde's rewards", {"GridCtrl"});

constexpr int kFruitKinds = 7;
constexpr int kKillCoinLevel = 2;
// Kills drop coins all the time, so their key is made once; a coin of another level is rare.
const PoolKey kKillCoin(Format("coin{0}", kKillCoinLevel));

template <class Pickup>
void Drop(Name asset, Vec2 position) {
  Pickup* pickup = TakePooled<Pickup>(PoolKey::FromBundle(asset));
  if (!pickup) return;
  // The place is set before the pickup is activated, so it does not appear where it was last used.
  pickup->node->SetPosition(position);
  pickup->node->SetActive(true);
}

/// A flying or flung enemy can die beyond the edge or off a tower map's lanes, where the player could not follow.
Vec2 DropSite(const Rouge_Enemy& enemy) {
  const Vec2 site = StaticFunc::GetMapPos(enemy.Position());
  return GameMgr::Instance().TowerGameMode ? GridCtrl::Instance()->NearestWalkable(site) : site;
}

/// Luck shortens the wait for the next chest or fruit, by up to a half.
float WaitFactor() {
  constexpr int kMostLuck = 33;
  constexpr float kCutPerLuck = 0.015f;

  const Rouge_Player* player = GameMgr::Instance().player;
  // A luck of 20 gives 1 - 0.3 = 0.7, and 33 or more gives 0.505. Without a player the full wait
  // applies.
  return 1 - kCutPerLuck * std::min(player ? player->Luck() : 0, kMostLuck);
}

}  // namespace

// Counts down to the next drop and then sets a longer wait. With `growth` 1, `firstWait` 10 and a
// factor of 1, the waits set are 5 * 1 + 10 = 15 kills, then 6 * 2 + 10 = 22. The factor matters
// only at a drop, so luck gained later does not shorten a wait that is already running.
bool EnemyCtrl::PityDrop::CountKill(float waitFactor) {
  if (--killsLeft > 0) return false;
  killsLeft = Cut(waitFactor * (growth * (drops + 5) * (drops + 1) + firstWait));
  ++drops;
  return true;
}

void EnemyCtrl::OnKillEnemy(Rouge_Enemy* enemy) {
  if (!enemy) return;
  // A void enemy pays nothing but still counts as a kill. Payment and the kill counter read the
  // enemy, so both come before `RemoveFromDic` hands it to the pool.
  if (!enemy->IsVoid) PayForKill(*enemy);
  ++killenemiesCount;
  AddTempKillCounter(enemy->Entity_ID().Text());
  RemoveFromDic(enemy);
}

void EnemyCtrl::PayForKill(const Rouge_Enemy& enemy) {
  RollCoin(enemy);
  const int experience = enemy.m_baseStat->Stat_enemyStat.enemy_drop_exp;
  // The bonus is a fraction on top of the base: 0.5 with an experience of 4 gives 6. Even an enemy
  // worth 0 pays 1.
  GameMgr::Instance().ChangeExp(std::max(1, Cut((GetSpecialValue(ExtraStat::GaindExp) + 1) * experience)));

  const Vec2 site = DropSite(enemy);
  const float waitFactor = WaitFactor();
  if (enemy.IsEliteEnemy()) Drop<DropItem>("ChestObj", site);
  // Elite enemies advance this count too, so one kill can drop two chests.
  if (chests_.CountKill(waitFactor)) Drop<DropItem>("ChestObj", site);
  if (fruits_.CountKill(waitFactor)) Drop<DropHeal>(Format("Heal{0}", RandomInt(0, kFruitKinds)), site);
}

void EnemyCtrl::RollCoin(const Rouge_Enemy& enemy) {
  constexpr int kEasiestOdds = 5000, kOddsPerDifficulty = 2500;

  const EnemyStat& drops = enemy.m_baseStat->Stat_enemyStat;
  // Half of what the difficulty bonus lacks to 1 is added: 0.6 adds 0.2, 1 adds nothing, and more
  // than 1 takes away.
  const float bounty = GetSpecialValue(ExtraStat::DropGold) + (1 - SettingMgr::Instance().DiffycultBouns()) * 0.5f;
  const int odds = kEasiestOdds + kOddsPerDifficulty * GameMgr::Instance().GameDiffyculty;
  // Higher difficulty widens the roll, so coins get rarer: at difficulty 2 it runs up to 10000
  // instead of 5000.
  if (RandomInt(0, odds) > Cut(bounty * drops.Drop_coppers_Rate)) return;
  DropCoin(kKillCoinLevel, std::max(1, Cut(bounty * drops.Drop_coppers_count)), &enemy);
}

void EnemyCtrl::DropCoin(int level, int value, const Rouge_Enemy* enemy) {
  constexpr float kLifetime = 10;

  const PoolKey key = level == kKillCoinLevel ? kKillCoin : PoolKey(Format("coin{0}", level));
  Collect_Coin* coin = TakePooledAs<Collect_Coin, Collectable>(key);
  if (!coin) return;
  const Vec2 site = DropSite(*enemy);
  coin->StartPos = site + RandomFloat(-0.25f, 0.25f);
  const float reach = RandomFloat(1.5f, 3);
  // The landing point is passed through `GetMapPos` again, because the throw may lead out of the
  // map even from a valid site.
  coin->EndPos = StaticFunc::GetMapPos(site + StaticFunc::GetRandomDir() * reach);
  // The middle of the arc is raised by the length of the throw, so that longer throws also fly
  // higher.
  coin->CenterPos = (coin->StartPos + coin->EndPos) / 2.f + kUp * reach;
  coin->Level = level;
  coin->Duration = kLifetime;
  coin->SetValue(value);
  coin->node->SetPosition(coin->StartPos);
  coin->node->SetActive(true);
}
