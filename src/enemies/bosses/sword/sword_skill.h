#pragma once

#include "enemies/bosses/boss_skill.h"

/// One flying blade, which hangs in the air for `delay` seconds first.
struct SwordShot {
  float delay = 0.5f;
  /// Of its warning; 0 for none.
  float width = 0.5f;
  float seconds = 1;
  float speed = 15;
  /// The warning fills across instead of along.
  bool horizontal = false;
};

/// At namespace scope, so that the content check knows it.
inline const PoolKey kSwordBlade{"Enemy/Boss_DarkSword/Eproj_darksword1"};

class SwordSkill : public BossSkill {
 protected:
  void EndSkill() override {
    StandUpright(0.25f);
    BossSkill::EndSkill();
  }

  void Fire(Vec2 start, Vec2 direction, const SwordShot& shot) const {
    LineEprojInfo(kSwordBlade, start, direction)
        .InitDamage(kUsualPenetration)
        .InitDelay(shot.delay, shot.width)
        .DelayShoot(dmg, shot.seconds, shot.speed, shot.width > 0, true, shot.horizontal);
  }
  void FireAtPlayer(const SwordShot& shot = {}) const { Fire(Here(), WayToPlayer(Here()), shot); }

  /// At its own speed; no time at all if it has none.
  float SecondsTo(Vec2 target) const { return Share(Distance(Here(), target), owner->MoveSpeed()); }
  Tween MoveTo(Vec2 target, float seconds) const { return TweenMove(owner->node, target, seconds); }
  void StandUpright(float seconds) const { TweenRotate(owner->node, 0, seconds); }

  /// Hangs five units from the player in that direction, pointing at them.
  void HoverAt(Vec2 direction) const {
    owner->node->SetPosition(PlayerPosition() + direction * 5.f);
    owner->node->SetRotation(StaticFunc::Euler(-direction, 0));
  }

  void CutByTouch(bool on) const { owner->collider_dmg_int = on ? 0 : 1; }
};
