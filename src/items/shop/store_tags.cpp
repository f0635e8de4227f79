// What the class and the purchases do to the tags' weights, and the bonus that each new item brings.
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "items/shop/store.h"
#include "player/character/player.h"

namespace {

struct ClassTaste {
  DamageType primary;
  DamageType secondary;
};

/// Archer, Warrior, Magician, Assassin, Summoner.
constexpr ClassTaste kTastes[] = {{DamageType::Ranged, DamageType::Explosion},
                                  {DamageType::Melee, DamageType::Powered},
                                  {DamageType::Elemental, DamageType::Consumable},
                                  {DamageType::Melee, DamageType::Special},
                                  {DamageType::Minion, DamageType::Item}};

constexpr float kTypeDamagePerItem = 0.05f;

void GrantSpecialBonus(Entity& player) {
  // A roll of 40 still gives the first bonus, 41 to 80 the second, and anything higher the last.
  const int roll = RandomInt(0, 100);
  if (roll <= 40) return player.AddLifeRegeneration(1);
  if (roll <= 80) return player.AddProjPrecing(1);
  player.AddProjCount(1);
}

void GrantBonus(DamageType tag, Entity& player) {
  switch (tag) {
    case DamageType::Melee: return player.AddAttack(1);
    case DamageType::Ranged: return player.AddAttackSpeed(0.04f);
    case DamageType::Minion: return player.AddMaxHp(4);
    case DamageType::Elemental: return player.AddAttackRange(0.04f);
    case DamageType::Explosion: return EnemyCtrl::Instance()->ChangeSpecialValues(ExtraStat::ExplosionBouns, 0.05f);
    case DamageType::Special: return GrantSpecialBonus(player);
    case DamageType::Powered: player.GetRandomStat(); return player.GetRandomStat();
    // Consumable and Item end here, so they bring no bonus to the player.
    default: return;
  }
}

}  // namespace

void StoreMgr::AddClassWeights() {
  const auto favour = [this](int style, int primary, int secondary) {
    // A style outside the table, such as -1, adds no weight.
    if (style < 0 || style >= Count(kTastes)) return;
    AddNewTypeCardValue(kTastes[style].primary, primary);
    AddNewTypeCardValue(kTastes[style].secondary, secondary);
  };
  // The two styles add up. With 1 as the main style and 3 as the second, Melee gets 15 + 8 = 23,
  // Powered 5 and Special 2.
  favour(GameMgr::Instance().fightStyle, 15, 5);
  favour(GameMgr::Instance().subFightStyle, 8, 2);
}

void StoreMgr::AddNewTypeCard(DamageType tag, int weight) {
  // This relies on the order of the enum: only the tags numbered below the limit have a damage
  // multiplier to raise.
  if (static_cast<int>(tag) < kMultipliedDamageTypes) EnemyCtrl::Instance()->ChangeTypeDmg(tag, kTypeDamagePerItem);
  // Without a player only the bonus is skipped; the tag still gains its weight.
  if (Rouge_Player* player = GameMgr::Instance().player) GrantBonus(tag, *player);
  AddNewTypeCardValue(tag, weight);
}

void StoreMgr::AddNewConsumable(DamageType tag) {
  EnemyCtrl& run = *EnemyCtrl::Instance();
  if (tag == DamageType::Item) {
    // The cast needs the stats to be numbered from zero without gaps. Any one of them may be
    // raised, by half of what ItemPower gets from the other tags.
    run.ChangeSpecialValues(static_cast<ExtraStat>(RandomInt(0, kExtraStatCount)), 0.01f);
    AddNewTypeCardValue(tag, 4);
  } else {
    run.ChangeSpecialValues(ExtraStat::ItemPower, 0.02f);
    AddNewTypeCardValue(tag, 2);
  }
}
