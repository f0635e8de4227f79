/*
 * Implements four towers that act on enemies around themselves: a slowing pulse, a ground slam in
 * waves, lasting beams and lightning bolts. Each overrides `Shoot`, which looks for targets within
 * `actualRange()` and returns true once an attack is under way. The pulse and the beams take
 * effect inside that call, while the slam waits for animation frames and the bolts for short
 * timers. Beams and bolts first ask `CheckAtkBossFirst`, and if it agrees spend every shot on the
 * boss with one shared damage record.
 */
#include <array>

#include "combat/feedback/particles.h"
#include "combat/lasers/lightning_chain.h"
#include "combat/model/entity.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "engine/render/line_renderer.h"
#include "items/item/targets.h"
#include "tower/kinds/tower_shots.h"
#include "tower/tower.h"

namespace {

const PoolKey kColdPulse = ObjectPool::Impact("shieldImpact");

/// The impact tower's ring at each level.
const std::array<PoolKey, TowerScobj::kLooks> kImpactRings{PoolKey::FromBundle("Tower_impactProj1"),
                                                           PoolKey::FromBundle("Tower_impactProj2"),
                                                           PoolKey::FromBundle("Tower_impactProj3")};

/// A pulse that slows, and now and then freezes. It deals no damage: its attack is the strength of the cold.
class Tower_frozen final : public Tower {
  bool Shoot() override {
    constexpr int kMostStrength = 75, kSteps = 75;
    const Targets found = EnemiesInCircle(mVec, actualRange(), kMostTargets);
    if (found.empty()) return NoTarget();

    const int extra = Has(TowerTag::FrozenPowered) ? 10 : 0;
    // One roll decides for the whole pulse, so either every enemy found freezes or none does.
    const bool freezes = TowerRoll(SpecialRate + extra);
    // An attack of 70 with the extra 10 would be 80 and is cut to 75.
    const int strength = std::min(Attack + extra, kMostStrength);
    ObjectPool::Instance().CreateImpactaArtical(mVec, actualRange(), 0.33f, kColdPulse, false);
    for (Entity* enemy : found) {
      enemy->AddBuff(this, BuffId::Buff_Slower, kSteps, strength);
      if (freezes) enemy->AddBuff(this, BuffId::Buff_Frozen, kSteps, strength);
    }
    return true;
  }
};
REGISTER_CLASS(Tower_frozen);

/// Slams the ground. Each level adds a wider, weaker wave.
class Tower_impact final : public AnimatedTower {
  bool Shoot() override {
    constexpr int kSlamFrame = 7;
    // Only asks whether anyone is near. Who gets hit is decided later, by a fresh search in each
    // wave.
    if (!NearestEnemy(mVec, actualRange())) return NoTarget();
    // Level and reach are captured as the swing starts, so an upgrade during the animation doesn't
    // change this slam.
    AttackAtFrame(kSlamFrame, {this, [this, level = Level, reach = actualRange()] { SpawnProj(level, reach); }});
    return true;
  }

  void SpawnProj(int level, float reach) {
    struct Wave {
      int frame;
      float reach, factor;
    };
    // At level 2 with a reach of 4, frame 1 hits within 4 at full damage and frame 5 within 5 at
    // 0.75. The circles overlap: an enemy that stays close to a level 3 slam takes factors of 1 +
    // 0.75 + 0.5 = 2.25 in all.
    static constexpr std::array<Wave, TowerScobj::kLooks> kWaves{{{1, 1, 1}, {5, 1.25f, 0.75f}, {10, 1.5f, 0.5f}}};
    // Keeps both the ring's index and the number of waves inside their arrays.
    level = std::clamp(level, 1, TowerScobj::kLooks);
    Spirate_player* ring = ParticalCreater::CreateSprite(kImpactRings[level - 1], shootPos, reach);
    // The waves are frame events of the ring, so without a ring there is no damage either.
    if (!ring) return;
    for (const Wave& wave : std::span(kWaves).first(level))
      ring->AddFrameEvent(wave.frame, {ring, [this, wave, reach] { Impact(wave.reach * reach, wave.factor); }});
  }

  void Impact(float reach, float bouns) {
    HitAll(EnemiesInCircle(shootPos, reach, kMostTargets), CreateDmgInfo(bouns));
  }
};
REGISTER_CLASS(Tower_impact);

/// Holds a beam on each of the nearest enemies. The beams stay drawn between its attacks.
class Tower_laser final : public Tower {
  void OnSell() override {
    for (const LineRenderer* line : _lines) Destroy(line->node);
    Tower::OnSell();
  }

  bool Shoot() override {
    if (CheckAtkBossFirst()) {
      const DmgInfoPtr record = CreateDmgInfo(kBossFactor);
      for (int i = 0; i < bulletCount; ++i) Burn(i, TheBoss(), record);
      return true;
    }
    return Has(TowerTag::ATKONE) ? BurnOne() : BurnEach();
  }

  bool BurnOne() {
    Entity* enemy = NearestEnemy(mVec, actualRange());
    if (!enemy) return Idle(3);
    for (int i = 0; i < bulletCount; ++i) {
      // Once a hit returns false, no more beams are spent on this enemy.
      if (!Burn(i, enemy, CreateDmgInfo(1))) break;
    }
    return true;
  }

  bool BurnEach() {
    const Targets found = EnemiesInCircle(mVec, actualRange(), bulletCount);
    if (found.empty()) return Idle(2);
    counter = 0;
    for (int i = 0; i < found.size(); ++i) Burn(i, found[i], CreateDmgInfo(1));
    // With 4 beams and 2 enemies, beams 0 and 1 burn, and any drawn earlier from index 2 on go
    // dark.
    CollapseFrom(found.size());
    return true;
  }

  // Lines are made when a beam index is first needed and then reused, so a higher `bulletCount`
  // needs no other setup.
  bool Burn(int beam, Entity* target, const DmgInfoPtr& record) {
    while (Count(_lines) <= beam) _lines.push_back(NewBeamLine(mVec));
    _lines[beam]->SetPoints({shootPos, target->node->Position()});
    return Hit(target, record);
  }

  /// Its beams go out after so many attacks without a target.
  bool Idle(int patience) {
    // With a patience of 2, the first miss leaves the beams drawn and the second clears them.
    if (++counter >= patience) {
      counter = 0;
      CollapseFrom(0);
    }
    return false;
  }

  void CollapseFrom(int first) {
    // With both ends on one point a line has no length to show, yet stays in the list for reuse.
    for (int i = first; i < Count(_lines); ++i) _lines[i]->SetPoints({mVec, mVec});
  }

  std::vector<LineRenderer*> _lines;
  int counter = 0;
};
REGISTER_CLASS(Tower_laser);

/// Strikes the nearest enemies with a bolt each, which may shock. Bolts to spare strengthen the others.
class Tower_lightning final : public Tower {
  bool Shoot() override {
    constexpr int kGapMs = 20;
    constexpr float kBonusPerSpareBolt = 0.2f;
    if (CheckAtkBossFirst()) {
      const DmgInfoPtr record = CreateDmgInfo(kBossFactor);
      for (int i = 0; i < bulletCount; ++i) Strike(TheBoss(), record);
      return true;
    }
    const Targets found = EnemiesInCircle(mVec, actualRange(), bulletCount);
    if (found.empty()) return NoTarget();

    // With 5 bolts and 3 enemies each bolt gets 1 + 0.2 * 2 = 1.4. The search is capped at
    // `bulletCount`, so the factor never falls below 1.
    const float factor = 1 + kBonusPerSpareBolt * (bulletCount - found.size());
    for (int i = 0; i < found.size(); ++i)
      After(i * kGapMs, {this, [this, enemy = found[i], factor] { Bolt(enemy, factor); }});
    return true;
  }

  void Bolt(Entity* enemy, float factor) {
    constexpr int kShockSteps = 250;
    // Read before the strike, so a shock from this bolt can't double its own damage.
    const bool doubled = Has(TowerTag::DoubleToE) && enemy->IsElectric();
    // With the tag, a factor of 1.4 becomes 2.8 on an electric enemy and 0.84 on others.
    if (Has(TowerTag::DoubleToE)) factor *= doubled ? 2 : 0.6f;
    // The strike comes first in the condition because it must always happen; the roll follows only
    // if the hit returned true. A doubled bolt doesn't renew the shock, but without the tag an
    // electric enemy can be shocked again.
    if (Strike(enemy, CreateDmgInfo(factor)) && !doubled && TowerRoll(SpecialRate))
      enemy->AddBuff(this, BuffId::Buff_Electric, kShockSteps, 1);
  }

  bool Strike(Entity* target, const DmgInfoPtr& record) {
    LightningChain::Show(shootPos, target->node->Position());
    return Hit(target, record);
  }
};
REGISTER_CLASS(Tower_lightning);

}  // namespace
