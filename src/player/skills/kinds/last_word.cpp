/*
 * Shows a number of weapon copies that grows with the level, turns them as one ring round the
 * player, and lets each strike nearby enemies and throw a projectile at short, uneven intervals.
 * `OnUseSkill` picks the ring and resets its clock and angle. Each update runs the base's work
 * first, then moves the ring, and ends the skill when the clock runs out.
 */
#include <span>

#include "combat/projectiles/projectile_factory.h"
#include "player/skills/skill_script.h"

namespace {

const Name kCharm = "Projectile_Tailsman_paper";

/// A ring of copies of the weapon winds out round the player and back again, and throws charms outward all the while.
class Skill_LastWord final : public Player_Skill {
  static constexpr int kMostCopies = 18;
  static constexpr float kCopyReach = 1;
  static constexpr float kDegreesPerSecond = 360;
  static constexpr float kWideningPerSecond = 0.5f;
  /// The shares of its time between which the ring slows down and reverses.
  static constexpr float kReverseFrom = 0.3f;
  static constexpr float kReverseUntil = 0.7f;

  void OnInit() override {
    for (Node*& copy : copies_) copy = NewWeaponCopy();
    EnemyCtrl::Instance()->ChangeTypeDmg(DamageType::Ranged, 0.15f);
    EnemyCtrl::Instance()->ChangeTypeDmg(DamageType::Minion, 0.15f);
    EnemyCtrl::Instance()->ChangeTypeDmg(DamageType::Melee, -0.15f);
  }

  void OnUseSkill() override {
    atkTimer = seconds_ = turn_ = 0;
    DrawInterval();
    // A view of the first copies, fixed for this use. `OnEndSkill` hides the same ones, even if
    // the count would come out differently by then.
    ring_ = std::span(copies_).first(std::min(GetProj(levelUp() + 5), kMostCopies));
    for (Node* copy : ring_) {
      copy->SetRotation(0);
      copy->SetActive(true);
    }
    PlaceRing(1);
    ChangeSlider();
  }

  void OnUpdateSkill(float deltaTime) override {
    Player_Skill::OnUpdateSkill(deltaTime);
    const float progress = Share(seconds_, SkillDuration);
    // The winding is 1 at progress 0.3, 0 at 0.5 and -1 at 0.7, so the ring slows, stands still
    // and turns back.
    const float winding = Lerp(1.f, -1.f, (progress - kReverseFrom) / (kReverseUntil - kReverseFrom));
    turn_ += winding * kDegreesPerSecond * deltaTime;
    // Applies outside the reversal only. In a 10 second use that starts with `dis` at 0, the
    // radius grows from 1 to 2.5 in 3 seconds, holds, and shrinks over the last 3. The exact
    // comparison needs `Lerp` to stop at its ends.
    if (std::abs(winding) == 1) dis += winding * kWideningPerSecond * deltaTime;
    for (Node* copy : ring_) copy->Rotate(turn_);
    PlaceRing(1 + dis);

    seconds_ += deltaTime;
    if (seconds_ >= SkillDuration) OnEndSkill();
  }

  void PlaceRing(float radius) const {
    for (int k = 0; k < Count(ring_); ++k) {
      // Six copies stand 60 degrees apart; `turn_` shifts them all alike.
      ring_[k]->SetPosition(user->Position() + StaticFunc::GetDir(360.f * k / Count(ring_) + turn_) * radius);
    }
  }

  void IntervalAction() override {
    const float knockback = GetKnock(0.125f * levelUp() + 0.5f);
    const DmgInfoPtr touch = NewHit(GetDmg(4), knockback, DamageType::Minion);
    touch->dmg_hitpoint = user->Position();
    for (const Node* copy : ring_) HitAll(EnemiesInCircle(copy->Position(), kCopyReach, Targets::kCapacity), touch);
    for (const Node* copy : ring_) ThrowCharm(copy->Position(), knockback);
    DrawInterval();
  }

  void ThrowCharm(Vec2 from, float knockback) const {
    const DmgInfoPtr hit = NewHit(GetDmg(3 * levelUp() + 8), knockback, DamageType::Ranged);
    hit->ignore_armor = GetPirecingValue(levelUp(), 0.05f);
    Projectile* charm = Projectile_Factory::Instance().Create(kCharm);
    charm->InitProj(
        Flight{.start = from, .direction = Normalized(from - user->Position()), .dmg = hit, .seconds = 0.5f});
  }

  // Drawn anew after each volley, which averages about ten volleys a second.
  void DrawInterval() { atkInterval = RandomFloat(0.08f, 0.12f); }

  void OnEndSkill() override {
    for (Node* copy : ring_) copy->SetActive(false);
    Finish();
  }

  std::array<Node*, kMostCopies> copies_{};
  /// The radius beyond 1. A use that is cut short leaves the next one that much wider.
  float dis = 0;
  // Of this use.
  std::span<Node*> ring_;
  float seconds_ = 0;
  float turn_ = 0;
};
REGISTER_CLASS(Skill_LastWord);

}  // namespace
