/*
 * Runs timed zones that act on whatever is inside them. Active stores the request and starts the
 * updates; each step first sits out the delay, then runs pull, damage, buff and heal on separate
 * timers, moves the zone and ends it when its time is up. Targets are looked up anew at each pass,
 * so enemies may come and go. Die goes through Close, which lets it act once per use, before the
 * object returns to the pool. CustomArea shares the opening and closing but runs handlers in place
 * of those passes.
 */
#include "combat/areas/area.h"

#include "combat/model/saved_hit.h"
#include "core/geometry/static_func.h"
#include "core/loop/period.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "items/item/targets.h"
#include "player/character/player.h"

namespace {

const Name kUpdateTag = "Area";

/// The shortest life, and the shortest delay that counts.
constexpr float kShortestTime = 0.1f;
/// A weaker pull or drift is none.
constexpr float kWeakest = 0.01f;
constexpr float kPullSeconds = 0.033f;
/// How far one pull of strength 1 moves an enemy, and a player of grip 1.
constexpr float kEnemyPull = 0.05f;
// At about 30 pulls a second, strength 1 draws a player of grip 1 at roughly 4.5 units a second,
// and one of grip 3 at 1.5.
constexpr float kPlayerPull = 0.15f;
constexpr int kMostTargets = 100;

}  // namespace

void Area::Active(const AreaInfo& request) {
  moveTimer = request.moveSpeed > kWeakest ? request.moveTime : 0;
  damage = request.area_dmg_info && request.area_dmg_info->dmg_dmg > 0;
  // Read from the request, because Open raises the stored duration to at least 0.1 and the -1 of
  // kForever would be lost there.
  forever = request.area_duration < -kShortestTime;
  Open(request, 1);
}

void Area::Open(const AreaInfo& request, float scale) {
  info = request;
  info.area_duration = std::max(info.area_duration, kShortestTime);
  area_duration_timer = 0;
  delayTimer = info.area_delay >= kShortestTime ? info.area_delay : 0;
  node->SetScale(info.area_perScaleRange * info.area_range * scale);
  node->SetActive(true);
  // Opening an area that is still live restarts its duration and delay without registering it for
  // updates twice.
  if (!std::exchange(live_, true)) StartUpdating(kUpdateTag, this);
}

bool Area::Waiting() {
  if (delayTimer <= 0) return false;
  // The frame that uses up the delay still counts as waiting, so the first pass comes a frame
  // later at the earliest.
  delayTimer -= Clock::Delta();
  return true;
}

void Area::OnUpdate(float deltaTime) {
  if (Waiting()) return;
  if (std::abs(info.area_grativation) >= kWeakest && PeriodPassed(gravityTimer, deltaTime, kPullSeconds)) GravityFunc();
  if (damage && PeriodPassed(damageTimer, deltaTime, info.area_dmg_interval)) DmgFunc();
  if (info.area_buff_Name && PeriodPassed(buffTimer, deltaTime, info.area_buff_interval)) BuffFunc();
  if (info.area_heal_Value >= 0 && PeriodPassed(healTimer, deltaTime, info.area_heal_interval)) HealFunc();
  if (moveTimer > 0) {
    moveTimer -= Clock::Delta();
    node->Move(info.moveDirection * (info.moveSpeed * deltaTime));
  }
  // Checked after the passes, so those due in the last step still run.
  if (!forever && (area_duration_timer += deltaTime) >= info.area_duration) Die();
}

void Area::GravityFunc() {
  const auto pull = [this](const Entity& body, float distance) {
    StaticFunc::MovePosition(body.node, Normalized(Position() - body.Position()) * (info.area_grativation * distance));
  };
  for (const Entity* enemy : EnemiesInCircle(Position(), info.area_range, kMostTargets)) pull(*enemy, kEnemyPull);
  const Rouge_Player* player = GameMgr::Instance().player.Get();
  if (info.ToPlayer && player && StaticFunc::PlayerIsInRange(Position(), info.area_range)) {
    pull(*player, kPlayerPull / player->Grip());
  }
}

void Area::DmgFunc() {
  const Targets inside = EnemiesInCircle(Position(), info.area_range, kMostTargets);
  const SavedHit saved(info.area_dmg_info);
  for (Entity* enemy : inside) {
    // All enemies share one record, which is restored after each hit so that changes made for one
    // do not carry over to the next. The hit point is therefore set again each time.
    saved.record->dmg_hitpoint = Position();
    Hit(enemy, saved.record);
    saved.Restore();
  }
  OnHitEnemiesAction(inside.size());
}

void Area::BuffFunc() {
  if (!GameMgr::CheckBool(info.area_buff_chance)) return;
  for (Entity* enemy : EnemiesInCircle(Position(), info.area_range, kMostTargets)) {
    enemy->AddBuff(info.area_creater, *info.area_buff_Name, info.area_buff_frame, info.area_buff_level);
  }
}

void Area::HealFunc() {
  Rouge_Player* player = GameMgr::Instance().player.Get();
  if (!player || Distance(player->Position(), Position()) > info.area_range) return;
  player->HealHp(info.area_heal_Value, info.area_dmg_info ? info.area_dmg_info->hitbrodercaster : nullptr);
}

void Area::Die() {
  if (!Close()) return;
  // Handlers belong to one use; left in place, they would also fire for the next user of this
  // pooled object.
  OnHitEnemiesAction.Clear();
  ReturnToPool(this);
}

bool Area::Close() {
  if (!std::exchange(live_, false)) return false;
  StopUpdating(kUpdateTag, this);
  return true;
}

REGISTER_CLASS(Area);

void SurroundingArea::OnUpdate(float deltaTime) {
  Area::OnUpdate(deltaTime);
  startAngle += SurroundSpd * deltaTime;
  if (SelfRotate) RotateSelf(selfRotateSpd * deltaTime);
  if (LineMove) SurroundDistance += lineMoveSpd * deltaTime;
  if (!Alive(RotateTransform)) return;
  // Set after the base step, so it overrides any drift from there. Once the node is gone the area
  // stops circling, though its angle runs on.
  node->SetPosition(RotateTransform->Position() + RotateAround(kUp, startAngle) * SurroundDistance);
}

REGISTER_CLASS(SurroundingArea);

void CustomArea::Active(const AreaInfo& request) {
  onStart.Clear();
  onLoop.Clear();
  onStop.Clear();
  Open(request, 0.5f);
}

void CustomArea::OnUpdate(float deltaTime) {
  if (Waiting()) return;
  if (PeriodPassed(funcTimer, deltaTime, info.area_interval)) onLoop();
  if ((area_duration_timer += deltaTime) > info.area_duration) Die();
}

void CustomArea::Die() {
  if (!Close()) return;
  // Runs once the area is closed, so a handler that calls Die again returns at once, and before
  // the object goes back to the pool.
  onStop();
  ObjectPool::Instance().CollectObject(this, node);
}

REGISTER_CLASS(CustomArea);

namespace {

class DmgArea final : public Area {};
REGISTER_CLASS(DmgArea);

}  // namespace
