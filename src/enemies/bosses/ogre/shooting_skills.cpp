// The ogre's skills that send notes and orbs along marked lines.

#include "combat/feedback/indicators.h"
#include "enemies/bosses/ogre/ogre_skill.h"
#include "player/character/player.h"

namespace {

const PoolKey kNote{"Enemy/Boss_Rapper/Boss_proj_rapper_1"};

using StaticFunc::GetDir;

/// These shots also hurt in the moment of immunity after another hit.
constexpr Penetration kRelentless{true, true, 1, 0.5f};

/// Rows and columns of notes sweep the whole map.
class FSM_Boss_Rapper_Skill3 final : public OgreSkill {
  struct Sweep {
    int atMs;
    /// The cells between two lanes.
    int gap;
  };
  static constexpr Sweep kCalmSweeps[] = {{0, 4}, {1600, 3}, {3200, 4}, {4800, 3}};
  static constexpr Sweep kEnragedSweeps[] = {{0, 3}, {1500, 2}, {2500, 3}, {3500, 2}, {5000, 3}};
  // Sweeps with a gap of 4 send columns alone; those with 3 or 2 add rows and form a grid.
  static constexpr int kWidestGapWithRows = 3;
  static constexpr int kLengthMs = 7000;
  static constexpr float kCrossingSeconds = 1.5f;

  void OnEnter() override {
    dmg = Blow(1, 1.5f);
    Vanish(0.25f, 0.25f, InCenterCell).Call({this, &FSM_Boss_Rapper_Skill3::Roar});
    // These timers run beside the vanishing rather than after it. The two fades take 500 ms
    // together, so the first sweep comes no sooner than the boss is due back.
    Enraged() ? Schedule(500, kEnragedSweeps) : Schedule(600, kCalmSweeps);
  }

  void Schedule(int openingMs, std::span<const Sweep> sweeps) {
    for (const Sweep& sweep : sweeps) After(openingMs + sweep.atMs, [this, gap = sweep.gap] { CreateProj(gap); });
    EndAfter(openingMs + kLengthMs);
  }

  void CreateProj(int gap) const {
    const GridCtrl& map = *GridCtrl::Instance();
    const Vec2 corner = map.MapLeftUp;
    // A map narrower than gap + 1 gives zero lanes; the loop then never runs, so the division by
    // lanes below is never reached.
    const int lanes = map.MapWidth() / (gap + 1);
    for (int k = 0; k < lanes; ++k) {
      // Spreads the lanes over the width instead of using gap directly. With a width of 30 and a
      // gap of 4 there are 6 lanes, at offsets 0, 5, 10 and so on up to 25.
      const float offset = k * (map.MapWidth() / lanes);
      Cross(corner + kRight * offset, kDown, map.MapHeight());
      if (gap <= kWidestGapWithRows) Cross(corner + kDown * offset, kRight, map.MapWidth());
    }
  }

  // Speed is derived from length, so a shot needs 1.5 seconds to cross whatever the map's size: 30
  // units gives a speed of 20.
  void Cross(Vec2 start, Vec2 direction, float length) const {
    LineEprojInfo(kNote, start, direction)
        .InitDelay(1.5f, 1.5f)
        .Spin(kShotSpin)
        .DelayShoot(dmg, kCrossingSeconds, length / kCrossingSeconds, true, true, true);
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill3);

/// Two arms of orbs sweep half a turn round it; enraged, each arm is three wide.
class FSM_Boss_Rapper_Skill4 final : public OgreSkill {
  static constexpr int kSteps = 18;
  static constexpr float kDegreesPerStep = 10, kArmSpread = 30;

  void OnEnter() override {
    // Read once and passed along, so the fades, the timing and the width of the arms agree even if
    // Enraged() changes its answer during the skill.
    const bool enraged = Enraged();
    const float fadeSeconds = enraged ? 0.3f : 0.5f;
    dmg = Blow(0.5f, 0.75f);
    Vanish(fadeSeconds, fadeSeconds, AbovePlayer).Call({this, [=, this] { Spiral(enraged); }});
    // Must outlast the last step. When calm, the fades take 1000 ms and step 17 comes 17 * 330 +
    // 100 = 5710 ms later, at about 6710 of the 7000.
    EndAfter(enraged ? 6000 : 7000);
  }

  void Spiral(bool enraged) {
    Roar();
    const Vec2 outward = WayToPlayer(enraged ? MapCenter() : InCenterCell());
    // Starts short of the player's direction so that the arm turns through it. With 40 subtracted,
    // step 4 adds the 40 degrees back and points where the player stood.
    const float first = StaticFunc::GetAngle(outward, kUp) - RandomInt(enraged ? 40 : 30, 60);
    for (int step = 0; step < kSteps; ++step) {
      After(step * (enraged ? 250 : 330) + 100, [=, this] {
        // Each arm turns 170 degrees from first step to last; being opposite, the two together
        // cover the circle in 36 directions, 10 degrees apart.
        for (const float arm : {0, 180}) Arm(first + arm + step * kDegreesPerStep, enraged);
      });
    }
  }

  void Arm(float angle, bool wide) const {
    CreateProj(GetDir(angle));
    if (!wide) return;
    for (const float side : {kArmSpread, -kArmSpread}) CreateProj(GetDir(angle + side));
  }

  void CreateProj(Vec2 dir) const {
    LineEprojInfo(kOrb, Here() + dir, dir)
        .InitDamage(kUsualPenetration)
        .InitDelay(1.5f, 1)
        .Spin(kShotSpin)
        .DelayShoot(dmg, 1.5f, kShotSpeed, true, true, true);
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill4);

/// A long warning tracks the player, and three orbs shoot down it.
class FSM_Boss_Rapper_Skill5 final : public OgreSkill {
  struct Beam {
    int atMs;
    float warningSeconds;
  };
  static constexpr Beam kCalmBeams[] = {{500, 1.5f}, {2500, 1.5f}, {4500, 1.5f}};
  // A warning ends before the next begins: the first runs from 500 to 3000 ms and the second
  // starts at 3500. Keep that when changing either number.
  static constexpr Beam kEnragedBeams[] = {{500, 2.5f}, {3500, 2}, {6500, 2}};
  static constexpr float kWarningLength = 50;

  void OnEnter() override {
    dmg = Blow(0.5f, 0.75f);
    Vanish(0.2f, 0.2f, AbovePlayer);
    Roar();
    // Must follow Vanish, which has just taken the boss off the enemies' layer. It can be found
    // again at once, while the added immunity count stays until the fade-in ends.
    SetFindable(true);
    // Both arrays must have the same length. Otherwise the conditional would yield a pointer,
    // which a range-based loop cannot walk.
    for (const Beam& beam : Enraged() ? kEnragedBeams : kCalmBeams) {
      After(beam.atMs, [this, seconds = beam.warningSeconds] { CreateProj(seconds); });
    }
    EndAfter(Enraged() ? 10000 : 7000);
  }

  void CreateProj(float warningSeconds) {
    const Vec2 aim = WayToPlayer(Here());
    rectIndicator* warning = StaticFunc::SpawnRectIndicator(Here(), aim, 1, kWarningLength, warningSeconds, true);
    // Without a player the warning keeps its first aim, and the orbs still follow.
    if (const Rouge_Player* player = GameMgr::Instance().player) warning->Follow(Here(), player->node);
    // The muzzle is fixed when the warning appears, but Dir is read when it ends, so the shots
    // take the direction that the tracking arrived at.
    warning->AddOnEndAction({this, [this, warning, muzzle = Here() + aim] { Shoot(muzzle, warning->Dir); }});
  }

  void Shoot(Vec2 muzzle, Vec2 dir) const {
    // The orbs start one, two and three units back along the line, so they fly in single file.
    // They need no delay, since the rectangle has already given the warning.
    for (const float behind : {1, 2, 3}) {
      LineEprojInfo(kOrb, muzzle - dir * behind, dir).InitDamage(kUsualPenetration).Shoot(dmg, 3, kShotSpeed);
    }
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill5);

/// A ring of orbs gathers round it, and one by one they fly at the player.
class FSM_Boss_Rapper_Skill7 final : public OgreSkill {
  struct Ring {
    int orbs;
    float radius;
    int gapMs;
    float warningSeconds;
  };
  static constexpr Ring kCalmRing{12, 2, 200, 0.5f}, kEnragedRing{24, 1, 100, 0.33f};
  static constexpr int kOpeningMs = 500, kHoverMs = 2400, kLengthMs = 6280;

  void OnEnter() override {
    dmg = Blow(0.5f, 0.75f);
    Vanish(0.2f, 0.2f, MapCenter);
    Roar();
    SetFindable(true);
    const Ring ring = Enraged() ? kEnragedRing : kCalmRing;
    for (int k = 0; k < ring.orbs; ++k) After(kOpeningMs + k * ring.gapMs, [=, this] { CreateProj(ring, k); });
    EndAfter(kLengthMs);
  }

  void CreateProj(Ring ring, int index) {
    // This is integer division, exact for 12 orbs (30 degrees) and 24 (15 degrees). A count that
    // does not divide 360 would leave a gap in the ring.
    const Vec2 dir = GetDir(360 / ring.orbs * index);
    LineEprojInfo orb(kOrb, MapCenter() + dir * ring.radius, dir);
    orb.Spin(kShotSpin).Show();
    // The orb is captured by copy because the local is gone when the timer fires, and mutable lets
    // the copy be changed. Both waits grow with the index, so launches are twice as far apart as
    // appearances: calm orb 0 aims at 2900 ms, orb 1 at 3300.
    After(kHoverMs + index * ring.gapMs, [=, this]() mutable {
      // Aims afresh from the orb's own place; the outward direction served only while it hovered.
      orb.direction = WayToPlayer(orb.startPos);
      orb.InitDamage(kRelentless).InitDelay(ring.warningSeconds, 0.5f);
      orb.DelayShoot(dmg, 2, kShotSpeed, true, true, true);
    });
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill7);

/// Appears on one side of the player after another, firing a fan from each.
class FSM_Boss_Rapper_Skill8 final : public OgreSkill {
  static constexpr int kStepMs = 1500, kLengthMs = 6000;
  static constexpr float kFanDegrees = 15;

  void OnEnter() override {
    // Serves both as the number of stops and as the number of shots in each fan.
    const int count = Enraged() ? 5 : 3;
    dmg = Blow(0.75f, 1);
    Roar();
    for (int step = 0; step < count; ++step)
      After(step * kStepMs + 100, [=, this] { Teleport(GetDir(step % 3 * 120), count); });
    EndAfter(kLengthMs);
  }

  void Teleport(Vec2 side, int shots) {
    // The player's position is read between the fades, so the boss appears beside where the player
    // is by then. The fan uses the opposite of side and is not aimed again.
    Vanish(0.3f, 0.2f, [side] { return PlayerPosition() + side * 3.f; }).Call({this, [=, this] { Fan(-side, shots); }});
  }

  void Fan(Vec2 aim, int shots) const {
    for (int k = 0; k < shots; ++k) {
      const Vec2 dir = StaticFunc::GetScatterDir(aim, k, shots, kFanDegrees);
      // Starting two units back along its own direction makes each line pass through the boss, so
      // the fan crosses there before it spreads.
      LineEprojInfo(kOrb, Here() - dir * 2.f, dir)
          .InitDamage(kRelentless)
          .InitDelay(0.5f, 0.5f)
          .Spin(kShotSpin)
          .DelayShoot(dmg, 2, kShotSpeed, true, true, true);
    }
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill8);

}  // namespace
