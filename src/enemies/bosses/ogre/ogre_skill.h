/*
 * Gives the ogre's skills their shared moves: switching the sprite sequence, leaving enemy
 * searches, and vanishing to reappear elsewhere. Vanish hides the boss at once, then queues the
 * fades, the move and the unhiding on a sequence, onto which a skill can chain its attack.
 */
#pragma once

#include "enemies/bosses/boss_skill.h"
#include "engine/render/sprite_renderer.h"

class OgreSkill : public BossSkill {
 protected:
  static constexpr float kShotSpin = 360;
  static constexpr float kShotSpeed = 20;

  static inline const PoolKey kOrb{"Enemy/Boss_Rapper/Boss_proj_rapper_2"};

  void EndSkill() override {
    Show(SpriteType::Idle);
    BossSkill::EndSkill();
  }

  void Show(SpriteType sequence) const { owner->spirate_Player->ChangeTag(sequence); }
  void Roar() { Show(SpriteType::Skill); }

  /// Attacks that search for enemies do not find it.
  void SetFindable(bool findable) const {
    // A dead boss stays on the dead layer even when asked to become findable again.
    owner->node->SetLayer(findable && !owner->IsDie() ? Defult_Layer::Layer_Enemy : Defult_Layer::Layer_DieEnemy);
  }
  // Immunity is a count, so each true needs exactly one later false or the count drifts.
  void SetHidden(bool hidden) const {
    SetFindable(!hidden);
    owner->ImmuneCount += hidden ? 1 : -1;
  }

  /// Fades out, and in again wherever `place()` then says. What is appended runs once it is back.
  template <class Place>
  Sequence Vanish(float outSeconds, float inSeconds, Place place) {
    SetHidden(true);
    return Sequence(this)
        .Append(TweenFade(owner->spriteRenderer, 0, outSeconds))
        .Call({this, [=, this] { owner->node->SetPosition(place()); }})
        .Append(TweenFade(owner->spriteRenderer, 1, inSeconds))
        .Call({this, [this] { SetHidden(false); }});
  }

  static Vec2 AbovePlayer() { return PlayerPosition() + kUp * 3.f; }
  static Vec2 MapCenter() { return GridCtrl::Instance()->mapCenter; }
  static Vec2 InCenterCell() { return GridCtrl::Vector2IntToVector3(GridCtrl::Instance()->MapCenter(), true); }
};
