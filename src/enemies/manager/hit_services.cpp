// Delivering one damage record to many targets.

#include "core/geometry/static_func.h"
#include "enemies/manager/enemy_manager.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

// One record serves a whole batch of targets, so the point is written again just before each
// `OnHit`. A collider without a receiver is passed over and leaves the record as it was.
void HitFrom(Vec2 point, const Collider* collider, const DmgInfoPtr& dmgInfo) {
  IHitReciver* receiver = EnemyCtrl::GetHitReciver(collider);
  if (!receiver) return;
  dmgInfo->dmg_hitpoint = point;
  receiver->OnHit(dmgInfo);
}

}  // namespace

IHitReciver* EnemyCtrl::GetHitReciver(const Collider* collider) {
  return collider ? collider->node->Get<IHitReciver>() : nullptr;
}

void EnemyCtrl::CheckEnemiesRangeHit(Vec2 pos, float range, Colliders buffer, DmgInfoPtr dmgInfo) {
  for (const Collider* found : StaticFunc::GetEnemiesAroundPoint(pos, range, buffer)) HitFrom(pos, found, dmgInfo);
}

void EnemyCtrl::CheckEnemiesLineHit(Vec2 pos, Vec2 endPos, RayHits buffer, DmgInfoPtr dmgInfo) {
  for (const RayHit& hit : StaticFunc::GetEnemiesInLine(pos, endPos, buffer)) HitFrom(hit.point, hit.collider, dmgInfo);
}

// Squares are compared, so no root is needed, and the edge of the circle counts as inside. With
// range 2, an offset of (1, 1) hits, as 2 <= 4.
void EnemyCtrl::CheckPlayerHit(Vec2 pos, float range, const DmgInfoPtr& dmgInfo) {
  Rouge_Player* player = GameMgr::Instance().player;
  if (player && LengthSquared(player->Position() - pos) <= range * range) player->OnHit(dmgInfo);
}
