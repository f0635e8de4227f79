/*
 * Launches the arrows and shells that several towers share, and makes their beam lines. An arrow
 * is taken from the pool and sent on a high arc with its damage record, while a shell flies
 * straight and does its splash damage through a handler that runs when the shot ends. If no
 * projectile can be had, LobArrow returns null and FireShell does nothing.
 */
#include "tower/kinds/tower_shots.h"

#include "combat/feedback/particles.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "engine/base/random.h"
#include "engine/render/line_renderer.h"
#include "items/item/targets.h"
#include "tower/tower.h"

BezierAnimProj* LobArrow(const Tower& tower, const std::string& look, Vec2 end, DmgInfoPtr record, bool aoe) {
  // The tower's ID goes in front: ID "Tower_arrow" with look "Proj" asks for "Tower_arrowProj".
  return LobArrow(tower, PoolKey::FromBundle(tower.ID + look), end, std::move(record), aoe);
}

BezierAnimProj* LobArrow(const Tower& tower, const PoolKey& look, Vec2 end, DmgInfoPtr record, bool aoe) {
  auto* arrow = TakePooled<BezierAnimProj>(look);
  if (!arrow) return nullptr;
  arrow->Shoot({.start = tower.shootPos,
                .end = end,
                .height = RandomFloat(3, 5),
                .seconds = 0.5f,
                .dmg = std::move(record),
                .baseScale = 3,
                .radius = 0.5f,
                .aoe = aoe});
  return arrow;
}

void FireShell(Tower& tower, const Shell& shell, Vec2 muzzle, Vec2 dir, float factor) {
  ProjectileInfo flight{.startPos = muzzle,
                        .direction = dir,
                        .dmginfo = tower.CreateDmgInfo(factor),
                        .spriteScale = shell.scale,
                        .SpriteRotateAngle = 90};
  flight.SetProjSpeed(shell.speed * tower.actualRange(), shell.seconds);
  Projectile* shot = Launch(shell.look, flight);
  if (!shot) return;

  // Position, range and damage are worked out when the shot ends, not at launch. The shell is
  // captured by reference, hence the rule that it must outlive the flight. A splash of 0.2 at a
  // range of 5 hits within 1 unit.
  const auto burst = [&tower, &shell, shot, factor] {
    const Vec2 center = shot->node->Position();
    ParticalCreater::CreateSprite(shell.burstLook, center, tower.actualRange());
    HitCircle(center, shell.splash * tower.actualRange(), tower.CreateDmgInfo(factor));
  };
  shot->OnDestoryAction.Add({shot, burst});
}

LineRenderer* NewBeamLine(Vec2 point) {
  auto* line = Instantiate(NeedTemplate("Linerender"))->Get<LineRenderer>();
  line->SetPoints({point, point});
  return line;
}
