/*
 * Throws one umbrella along the player's movement and a fan of spares the opposite way, then keeps
 * hitting enemies around each of them with negative knockback until time runs out. Outside a use,
 * `ChangeFlip` pins the player's own umbrella to the shoulder on every cool-down or ready frame.
 * `OnUseSkill` picks this use's spares as a view into the fixed array, and the update and the
 * ending work only on that view. The bar's sequence and `secondsLeft_` both lead to `OnEndSkill`,
 * whichever runs out first.
 */
#include <span>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/clock.h"
#include "player/skills/skill_script.h"

namespace {

/// Throws the player's umbrella ahead and a fan of spares behind. They drift, pull enemies in and destroy their shots.
class Skill_umbrellaImpact final : public Player_Skill {
  static constexpr int kMostSpares = 10;
  static constexpr float kSpareGapDegrees = 10;
  static constexpr float kSpareSpeed = 1.5f;
  static constexpr float kOwnSpeed = 3;
  static constexpr float kLongestSeconds = 5;
  static constexpr float kHitSeconds = 0.1f;
  /// How it is carried by one who faces right.
  static constexpr Vec2 kShoulder{-0.5f, 0.1f};
  static constexpr float kTiltDegrees = 45;

  struct Umbrella {
    Node* node = nullptr;
    Vec2 velocity = kZero;
  };

  void OnInit() override {
    for (Umbrella& spare : spares_) spare.node = NewWeaponCopy();
    // Copies come hidden, so the player's own is switched on at once, while spares wait for a
    // throw.
    own_.node = NewWeaponCopy();
    own_.node->SetActive(true);
    ChangeFlip();
    user->AddAttackSpeed(0.3f);
  }

  void OnCDUpdate(float deltaTime) override {
    ChangeFlip();
    Player_Skill::OnCDUpdate(deltaTime);
  }

  void OnReadyUpdate(float /*deltaTime*/) override { ChangeFlip(); }

  void ChangeFlip() const {
    const float facing = user->spirate_Player->Flip() ? -1 : 1;
    // Multiplying by (facing, 1) mirrors only x: the offset is (-0.5, 0.1) facing right and (0.5,
    // 0.1) facing left.
    own_.node->SetPosition(user->Position() + kShoulder * Vec2(facing, 1));
    own_.node->SetRotation(facing * kTiltDegrees);
    if (auto* picture = own_.node->Get<SpriteRenderer>()) picture->flipX = facing > 0;
  }

  void OnUseSkill() override {
    range = GetRange(0.25f * levelUp() + 1);
    const Vec2 ahead = InputMgr::Instance()->MoveDir();
    // At level 1 without a projectile bonus this is 4 spares. The cap keeps the view inside the
    // array.
    thrown_ = std::span(spares_).first(std::min(GetProj(levelUp() + 4), kMostSpares));
    for (int k = 0; k < Count(thrown_); ++k) {
      Throw(thrown_[k],
            Normalized(StaticFunc::GetScatterDir(-ahead, k, Count(thrown_), kSpareGapDegrees)) * kSpareSpeed);
    }
    Throw(own_, ahead * kOwnSpeed);
    secondsLeft_ = kLongestSeconds;
    ChangeSlider();
  }

  void Throw(Umbrella& umbrella, Vec2 velocity) const {
    umbrella.velocity = velocity;
    umbrella.node->SetPosition(user->Position());
    umbrella.node->SetRotation(0);
    umbrella.node->SetActive(true);
  }

  void OnUpdateSkill(float deltaTime) override {
    StaticFunc::MovePosition(own_.node, own_.velocity * deltaTime);
    for (const Umbrella& spare : thrown_) StaticFunc::MovePosition(spare.node, spare.velocity * deltaTime);
    // Haste carries them faster, but does not make them hit more often.
    untilHit_ -= Clock::Delta();
    if (untilHit_ <= 0) {
      // Set anew rather than added to, so a long frame gives one round of hits, not several to
      // catch up.
      untilHit_ = kHitSeconds;
      for (const Umbrella& spare : thrown_) Pull(spare, range, 5, 0.2f * levelUp() + 0.75f);
      Pull(own_, 1.5f * range, 7, 0.25f * levelUp() + 1);
    }
    secondsLeft_ -= deltaTime;
    if (secondsLeft_ <= 0) OnEndSkill();
  }

  void Pull(const Umbrella& umbrella, float radius, int damage, float strength) const {
    // `GetKnock` scales by a factor from 0.5 to 2, so a negative strength stays negative and the
    // hit still pulls.
    const DmgInfoPtr hit = NewHit(GetDmg(damage), GetKnock(-strength), DamageType::Special);
    hit->dmg_hitpoint = umbrella.node->Position();
    HitAll(EnemiesAndShotsInCircle(hit->dmg_hitpoint, radius, kMostTargets), hit);
  }

  void OnEndSkill() override {
    // The player's own umbrella stays visible; `ChangeFlip` brings it back to the shoulder.
    for (const Umbrella& spare : thrown_) spare.node->SetActive(false);
    ChangeFlip();
    Finish();
  }

  Umbrella own_;
  std::array<Umbrella, kMostSpares> spares_{};
  // Not reset by a new use: what is left of the interval carries over.
  float untilHit_ = kHitSeconds / 2;
  // Of this use.
  std::span<Umbrella> thrown_;
  /// A spare's reach.
  float range = 0;
  float secondsLeft_ = 0;
};
REGISTER_CLASS(Skill_umbrellaImpact);

}  // namespace
