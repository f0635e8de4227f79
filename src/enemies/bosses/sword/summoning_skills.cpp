// The skills in which the sword stays put and calls up patterns of blades.

#include "enemies/bosses/sword/sword_skill.h"
#include "enemies/projectiles/curved_projectiles.h"
#include "player/character/player.h"

namespace {

const PoolKey kCrescent{"Enemy/Boss_DarkSword/Eproj_darksword2"};

using StaticFunc::GetDir;

/// A skill that wags the sword before each of its patterns.
class WaggingSkill : public SwordSkill {
 protected:
  // The wag lasts 0.7 seconds in total, and the pattern follows from its end. CreateProj is
  // virtual, so the handler reaches the derived skill's version.
  void AttackPos() {
    static constexpr std::pair<float, float> kAnglesAndSeconds[] = {
        {-30, 0.2f}, {30, 0.2f}, {-15, 0.1f}, {-15, 0.1f}, {0, 0.1f}};
    const Sequence wag(this);
    for (const auto& [angle, seconds] : kAnglesAndSeconds) wag.Append(TweenRotate(owner->node, angle, seconds));
    wag.Call({this, &WaggingSkill::CreateProj});
  }

  virtual void CreateProj() = 0;

  // Derived skills store Enraged() here on entry, so one use keeps to one pattern throughout.
  bool halfHp = false;
};

/// Three times, blades fall in rings that follow the player.
class FSM_Boss_DarkSword_Skill6 final : public WaggingSkill {
  // An enraged pattern just fills its round: 700 ms of wagging, 600 until the third ring starts
  // and 1200 for its twelve blades make 2500. Longer rings would run into the next wag.
  static constexpr int kRounds = 3, kRoundMs = 2500;
  static constexpr int kBladeGapMs = 100, kRingGapMs = 250;
  static constexpr float kHeight = 5;

  void OnEnter() override {
    halfHp = Enraged();
    dmg = Blow(0.5f, 0.75f);
    for (int round = 0; round < kRounds; ++round) After(round * kRoundMs, [this] { AttackPos(); });
    EndAfter(kRounds * kRoundMs);
  }

  void CreateProj() override {
    if (halfHp) {
      for (int ring = 0; ring < 3; ++ring) {
        // Rings grow outward and start higher. The radii 2.5 to 3 are scaled by 1, 1.5 and 2, so
        // the third ring lies 5 to 6 units out at a height of 7.
        After(ring * kRingGapMs + kBladeGapMs,
              [=, this] { Ring(12, Vec2(2.5f, 3) * (1 + 0.5f * ring), kHeight + ring, 0.4f); });
      }
    } else {
      Ring(8, {3, 4.6f}, kHeight, 0.8f);
    }
    // One more blade starts at the player's own position, so standing still in the middle of the
    // ring is no refuge.
    Drop(PlayerPosition(), halfHp ? 0.3f : 0.7f);
  }

  void Ring(int blades, Vec2 radii, float height, float seconds) {
    for (int k = 0; k < blades; ++k) {
      After((k + 1) * kBladeGapMs, [=, this] {
        // The player's position is read as each blade drops, so the ring shifts with them. For 8
        // blades the angles are 45 degrees apart; the float 360 keeps other counts exact too.
        Drop(PlayerPosition() + GetDir(360.f * k / blades) * RandomFloat(radii.x, radii.y) + kUp * height, seconds);
      });
    }
  }

  void Drop(Vec2 from, float seconds) const { Fire(from, kDown, {.delay = 0.75f, .width = 0, .seconds = seconds}); }
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill6);

/// Two pairs of walls close on the player from above and below, one tight and one wide.
class FSM_Boss_DarkSword_Skill10 final : public WaggingSkill {
  static constexpr int kGapMs = 2200;
  static constexpr float kDistance = 5;

  struct Wall {
    int blades;
    /// Also its flight's seconds.
    float spacing;
  };
  /// By `tight`, and then by `halfHp`.
  static constexpr Wall kWalls[2][2] = {{{7, 2}, {9, 1.5f}}, {{9, 1.5f}, {11, 1.3f}}};

  void OnEnter() override {
    halfHp = Enraged();
    atkCounter = 0;
    // Chance decides only which kind comes first. CreateProj flips the flag after each wall, so a
    // use has one of each.
    tight = RandomInt(0, 100) >= 50;
    AttackPos();
  }

  void CreateProj() override {
    // Worked out anew for each wall from the attack value at that moment.
    dmg = Cut(owner->Attack() * (halfHp ? 0.75f : 0.5f));
    // The flags serve as indices, false being 0 and true 1: a tight wall when enraged is
    // kWalls[1][1], with 11 blades at 1.3 units.
    const Wall wall = kWalls[tight][halfHp];
    for (int i = 0; i < wall.blades; ++i) {
      // Centres the row on the player. Seven blades at 2 units run from -6 to 6, and the 2.f keeps
      // the half step that an even count would need.
      const Vec2 lane = PlayerPosition() + kRight * (wall.spacing * (i - (wall.blades - 1) / 2.f));
      // Starting against its own direction puts the falling blade five units above the lane and
      // the rising one five below, so they close from both sides.
      for (const Vec2 way : {kDown, kUp})
        Fire(lane - way * kDistance, way, {.seconds = wall.spacing, .speed = 2.f * wall.blades});
    }
    tight = !tight;
    // The counter reads 1 after the first wall, which schedules the second, and 2 after that one,
    // which ends the skill.
    ++atkCounter > 1 ? EndSkill() : After(kGapMs, [this] { AttackPos(); });
  }

  bool tight = false;
  int atkCounter = 0;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill10);

/// A vortex: it pulls the player in while crescents whirl out in three patterns.
class FSM_Boss_DarkSword_Skill9 final : public SwordSkill {
  static constexpr int kPhaseTicks = 180, kVolleyTicks = 6;
  static constexpr float kReach = 30, kBulge = 5, kFlightSeconds = 3;

  struct Phase {
    /// The crescents come back.
    bool loops;
    int turnSpeed;
    float immuneRate;
  };
  static constexpr Phase kPhases[] = {{true, 60, 0.5f}, {true, 0, 0.5f}, {false, 120, 0.34f}};

  void OnEnter() override {
    isHalf = Enraged();
    dmg = Blow(0.25f, 0.4f);
    owner->IgnoreAvoid = owner->IgnoreBlock = true;
    owner->IgnoreArmorRate = 0.34f;
    CutByTouch(false);

    const Vec2 post = PlayerPosition() + kUp * 3.f;
    const float seconds = SecondsTo(post);
    MoveTo(post, seconds);
    // The factor 1005 makes the timer slightly longer than the move, 2010 ms for two seconds, so
    // the sword has arrived when the first phase starts.
    After(Cut(seconds * 1005), [this] { Attack(); });
  }

  void OnUpdate(float deltaTime) override {
    // The pull towards the sword is applied from the first update on, so it is felt during the
    // approach as well.
    if (Rouge_Player* player = GameMgr::Instance().player) player->SetForce(-WayToPlayer(Here()), deltaTime);
  }

  /// This runs only when the next skill is chosen, which therefore starts out sharp.
  void OnExit() override { CutByTouch(true); }

  // The three phases, each of which follows the last.
  void Attack() { BeginPhase(0); }
  void ChangeStat1() { BeginPhase(1); }
  void ChangeStat2() { BeginPhase(2); }

  void BeginPhase(int index) {
    const Handler<> volleys{this, &FSM_Boss_DarkSword_Skill9::CreateProj};
    // Cancels the previous phase's loop before the end check, so that no two loops overlap and
    // none outlives the third phase.
    CancelTimer(volleys);
    if (index == Count(kPhases)) return EndSkill();
    phase_ = kPhases[index];
    // A phase of 180 ticks with a volley set for each 6 gives about 30 volleys.
    TimerManager::Instance().doFrameLoop(kVolleyTicks, volleys);
    AfterTicks(kPhaseTicks, [=, this] {
      if (index == 0) return ChangeStat1();
      if (index == 1) return ChangeStat2();
      BeginPhase(index + 1);
    });
  }

  void CreateProj() {
    const int blades = isHalf ? 12 : 8;
    for (int k = 0; k < blades; ++k) {
      // Multiplying before dividing keeps the integer angle as exact as it can be: 30 degrees
      // apart for 12 blades, 45 for 8.
      const Vec2 dir = GetDir(360 * k / blades), bulge = StaticFunc::RotateAround(dir, -90) * kBulge;
      auto* blade = TakePooledAs<BezierEproj, Eproj>(kCrescent);
      blade->centerPos = Here();
      // The control points go 15 units out and 5 to one side, then 30 straight out, then 15 out
      // and 5 to the other side. A looping crescent uses them to come back to its start, while the
      // others finish at the far point.
      blade->ctrlPos1 = Here() + dir * (kReach / 2) + bulge;
      blade->ctrlPos2 = Here() + dir * kReach;
      blade->ctrlPos3 = Here() + dir * (kReach / 2) - bulge;
      blade->RotateSpeed = phase_.turnSpeed;
      blade->EProj_MoveType = phase_.loops ? Eproj::MoveType::Bezier4 : Eproj::MoveType::Bezier2;
      blade->SetPenetration({true, true, phase_.immuneRate, 1});
      blade->Init(dmg, Here() + dir, phase_.loops ? Here() + dir : blade->ctrlPos2, kFlightSeconds, false);
    }
  }

  // Replaces the shared ending instead of calling it, because this skill asks for a rest length of
  // its own.
  void EndSkill() override {
    StandUpright(0.25f);
    Rest(RandomInt(180, 220));
  }

  bool isHalf = false;
  Phase phase_ = kPhases[0];
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill9);

}  // namespace
