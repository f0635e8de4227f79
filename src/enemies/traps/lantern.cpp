/*
 * Lights a pooled lantern, checks ten times a second whether the player is in reach, and hands the
 * lantern back when its time is up. The lanterns share a count in `PlayerSpecialTags` of how many
 * hold the player, and the bonus changes only when that count leaves or returns to zero.
 */
#include "enemies/traps/lantern.h"

#include "core/geometry/static_func.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/render/light.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

REGISTER_CLASS(Trap_Lantern);

namespace {

const PoolKey kTemplate{"Trap_LanternObj", "Prefabs/Traps/Trap_Lantern"};
const Name kUpdateTag = "Lantern";
const std::string kPlayerTag = "Lantern";
constexpr float kTickSeconds = 0.1f;

/// `sign` is 1 to give it and -1 to take it back.
void ChangeBonus(int sign) {
  constexpr float kShare = 0.25f;
  constexpr int kAttackSpeed = 50;
  EnemyCtrl::Instance()->ChangeSpecialValues(ExtraStat::DamageReduction, sign * kShare);
  EnemyCtrl::Instance()->ChangeSpecialValues(ExtraStat::DamageBouns, sign * kShare);
  GameMgr::Instance().player->m_baseStat->ChangeTempStatValue(StatName::stat_attack_speed, sign * kAttackSpeed);
}

}  // namespace

void Trap_Lantern::Place(float radius, Vec2 position, float seconds) {
  if (Trap_Lantern* lantern = TakePooled<Trap_Lantern>(kTemplate)) lantern->OnInit(radius, position, seconds);
}

void Trap_Lantern::OnCreate() { light2 = node->Get<PointLight>(); }

void Trap_Lantern::OnInit(float radius, Vec2 position, float seconds) {
  // `range` keeps the full radius for the player check. Only the light's inner radius shrinks
  // later, so the reach stays the same to the end.
  range = light2->innerRadius = light2->outerRadius = radius;
  duration = seconds;
  rangeReduceSpd = Share(radius, seconds);
  timer = 0;
  // By day the light itself does not show, so a child marks its reach.
  if (Node* reach = node->Find("Reach")) reach->SetScale(radius);
  node->SetPosition(position);
  node->SetActive(true);
  StartUpdating(kUpdateTag, this);
}

void Trap_Lantern::OnUpdate(float deltaTime) {
  if ((timer += deltaTime) >= kTickSeconds) {
    timer -= kTickSeconds;
    light2->innerRadius -= rangeReduceSpd * kTickSeconds;
    SetPlayerInside(StaticFunc::PlayerIsInRange(node->Position(), range));
  }
  if ((duration -= deltaTime) > 0) return;
  // Must come before the return to the pool: it gives up this lantern's place in the count, and
  // leaves `IsPlayerClosed` false for the next use, since `OnInit` does not reset it.
  SetPlayerInside(false);
  StopUpdating(kUpdateTag, this);
  ReturnToPool(this);
}

void Trap_Lantern::SetPlayerInside(bool inside) {
  // Only a change counts. Entering two overlapping lanterns takes the count to 1, which gives the
  // bonus, and then to 2; leaving both takes it to 1 and then to 0, which takes the bonus back.
  if (std::exchange(IsPlayerClosed, inside) == inside) return;
  auto& tags = EnemyCtrl::Instance()->PlayerSpecialTags;
  if (inside) {
    if (++tags[kPlayerTag] == 1) ChangeBonus(1);
  } else if (--tags[kPlayerTag] <= 0) {
    tags.Erase(kPlayerTag);
    ChangeBonus(-1);
  }
}
