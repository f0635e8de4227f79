/*
 * Carries out the effects that items share: blasts, stars, thunder, burning ground, lasers and
 * projectiles. Most take an object from the pool, fill it in and start it. Damage comes from a
 * fresh roll by CreateDmg, from a record that the caller passes in, or from a fixed amount through
 * CreateFlatDmg; CreateProj alone works it out from the owner's stats.
 */
#include "combat/areas/area.h"
#include "combat/areas/explosion.h"
#include "combat/lasers/lasers.h"
#include "combat/lasers/lightning_chain.h"
#include "combat/projectiles/falling_projectile.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "items/item/item.h"
#include "items/item/targets.h"

namespace {

const PoolKey kIceBurst{"Partical/ice/IceImpact"};
const PoolKey kShockwave = ObjectPool::Impact("shieldImpact");
const PoolKey kStar{"Partical/FallenStar"};

const PoolKey kThunderBolt{"Partical/thunder/thunderAtkP1"};
const PoolKey kFireArea{"Area/FireArea"};
const PoolKey kCirclingFireArea{"Area/SurroundArea_fire"};

// Shared by both kinds of fire area. The damage is a flat record made once, when the area opens,
// and it is Elemental whatever the item's own type. The burn level is a third of the damage in
// whole numbers: 10 gives 3, and 2 gives 0, which is raised to 1.
AreaInfo BurningGround(Rouge_Item* item, int damage, float seconds, float range, int burnChance, int burnTicks) {
  constexpr float kTickSeconds = 0.2f;
  constexpr int kDamagePerBurnLevel = 3;
  return {.area_creater = item,
          .area_range = range,
          .area_duration = seconds,
          .area_dmg_info = item->CreateFlatDmg(damage, DamageType::Elemental),
          .area_dmg_interval = kTickSeconds,
          .area_buff_Name = BuffId::Buff_Burning,
          .area_buff_interval = kTickSeconds,
          .area_buff_chance = burnChance,
          .area_buff_level = std::max(1, damage / kDamagePerBurnLevel),
          .area_buff_frame = burnTicks};
}

}  // namespace

void Rouge_Item::ShowShockwave(Vec2 center, float radius, float seconds, bool withSound) {
  ObjectPool::Instance().CreateImpactaArtical(center, radius, seconds, kShockwave, withSound);
}

void Rouge_Item::ShowIceBurst(Vec2 center, float scale) { PlayEffect(kIceBurst, center, 1, scale); }

void Rouge_Item::DropStar(Vec2 target, float radius, bool withSound) {
  // Starts above and slightly to the left: a draw of 8 puts it 2 left of the target and 8 above
  // it.
  const Vec2 start = target + Vec2(-0.25f, 1) * RandomFloat(8, 12);
  // Copies its values because it runs after this method has returned. The damage is rolled inside
  // it, so it uses the item's stats at the landing, not at the drop.
  const auto land = [=, this] {
    ShowShockwave(target, radius, 0.5f, withSound);
    HitCircle(target, radius, CreateDmg());
  };
  TakePooled<FallenProjectile>(kStar)->Init(start, target, 1, {this, land}, 1, 0);
}

void Rouge_Item::CreateThunderAtk(Vec2 pos, float dmgBouns, float range) {
  constexpr float kBoltSeconds = 0.8f;
  constexpr int kMostTargets = 25;
  PlayEffect(kThunderBolt, pos, kBoltSeconds);
  // Both records are rolled once, before the loop, and shared by the enemies hit, so a crit
  // applies to the whole group with that record. The charged one adds 1 to the bonus: with base
  // damage 20 and dmgBouns 0.5 it deals 50 against 30, before crits. Its crit is rolled
  // separately.
  const DmgInfoPtr plain = CreateDmg({.dmgBouns = dmgBouns});
  const DmgInfoPtr charged = CreateDmg({.dmgBouns = dmgBouns + 1});
  plain->dmg_hitpoint = charged->dmg_hitpoint = pos;
  for (Entity* enemy : EnemiesInCircle(pos, range, kMostTargets)) Hit(enemy, enemy->IsElectric() ? charged : plain);
}

void Rouge_Item::CreateThunder(const DmgInfoPtr& info, int shokedChance, int index, float duration) {
  // The target comes from the record, so without a receiver there is nothing to strike and no bolt
  // is shown.
  if (!info->hitReciver) return;
  Entity* target = info->hitReciver->RecieverSource();
  // Index 1 uses the ready key; another index picks its effect by number, so 2 gives
  // "Partical/thunder/thunderAtkP2".
  const PoolKey bolt = index == 1 ? kThunderBolt : PoolKey(Format("Partical/thunder/thunderAtkP{0}", index));
  PlayEffect(bolt, target->Position(), duration);
  // The shock is rolled only after a hit that counted.
  if (Hit(target, info) && CheckBool(shokedChance)) ApplyShoked(info);
}

void Rouge_Item::CreateThunderChain(Vec2 startPos, Vec2 endPos) { LightningChain::Show(startPos, endPos); }

// Unlike the circling version, this one also sets area_perScaleRange.
void Rouge_Item::CreateFireArea(int dmg, float duration, float range, int buffChance, Vec2 pos, int burningCount) {
  AreaInfo ground = BurningGround(this, dmg, duration, range, buffChance, burningCount);
  ground.area_perScaleRange = 0.6f;
  OpenArea(kFireArea, pos, ground);
}

void Rouge_Item::CreateSurroundFireArea(float startAngle, Node* rotateTr, int dmg, float duration, float range,
                                        int buffChance, Vec2 pos, int burningCount, float dis, float surroundSpd,
                                        float lineSpd) {
  constexpr float kSlowestDrift = 0.1f;
  // A pooled area may still hold the values of its last use, so its movement fields are all set
  // again before Active starts it.
  SurroundingArea* area = TakePooledAs<SurroundingArea, Area>(kCirclingFireArea);
  area->node->SetPosition(pos);
  area->startAngle = startAngle;
  area->RotateTransform = rotateTr;
  area->SurroundDistance = dis;
  area->SurroundSpd = surroundSpd;
  // A speed of 0.1 or less, negative ones included, turns the straight drift off, though the speed
  // is still stored.
  area->LineMove = lineSpd > kSlowestDrift;
  area->lineMoveSpd = lineSpd;
  area->Active(BurningGround(this, dmg, duration, range, buffChance, burningCount));
}

void Rouge_Item::CreateLaser(int dmg, float knockback, Vec2 pos, Vec2 dir, float lenth, float actuallenth,
                             laserColor color, float size, float exsitTime) {
  const DmgInfoPtr record = CreateFlatDmg(dmg, DamageType::Special, knockback);
  // Knocks targets along the beam.
  record->dmg_knockDir = dir;
  CustomLaser* laser = TakePooled<CustomLaser>(kCustomLaser);
  laser->Init({.start = pos, .direction = dir, .length = lenth, .dmg = record, .width = size, .seconds = exsitTime});
  laser->actualLenth = actuallenth;
  // Chosen on each use, since a pooled laser could otherwise show the colour of its last one.
  switch (color) {
    case laserColor::normal: return laser->SetNormalColor();
    case laserColor::fire: return laser->SetFire();
    case laserColor::ice: return laser->SetIce();
    case laserColor::thunder: return laser->SetThunder();
    case laserColor::lunar: return laser->SetLunar();
  }
}

// The damage is the given amount as an Explosion, without a crit roll or the item's bonuses.
void Rouge_Item::ApplyExplosion(Vec2 center, int dmg, float range, float knock) {
  Explode(Blasts::RoundFire, center, range, CreateFlatDmg(dmg, DamageType::Explosion, knock));
}

void Rouge_Item::CreateProj(Vec2 start, Vec2 dir, float scale, std::string_view suffix, float offAngle) {
  constexpr int kBaseDamage = 5;
  constexpr float kBaseCritDamage = 1.5f;
  constexpr float kBaseKnock = 0.5f;
  // Rolled once, so that damage and knockback agree on the crit. With attack 10 a plain shot deals
  // 15; a crit with the owner's CritDmg at 0.5 doubles that to 30. Knockback doubles on a crit as
  // well, from 0.5 to 1 when the owner adds none.
  const bool crit = CheckBool(user->CritChance());
  const int damage = Cut((user->Attack() + kBaseDamage) * (crit ? user->CritDmg() + kBaseCritDamage : 1));
  const float knock = (user->KncokBack + kBaseKnock) * (crit ? 2 : 1);
  const DmgInfoPtr record = NewDmgInfo(damage, crit, knock, DamageType::Ranged, this, true, 1);
  Launch(PartKey(suffix),
         {.startPos = start, .direction = dir, .dmginfo = record, .spriteScale = scale, .SpriteRotateAngle = offAngle});
}
