// The skills in which the sword itself flies at or round the player.

#include "enemies/bosses/sword/sword_skill.h"

namespace {

using StaticFunc::GetDir;
using StaticFunc::RotateAround;

/// A chain of dashes through the player, each with a fan of blades behind it.
class FSM_Boss_DarkSword_Skill1 final : public SwordSkill {
  static constexpr float kBackStep = 1.5f;
  static constexpr float kFanSpacing = 0.5f;

  void OnEnter() override {
    // The state object keeps its fields between uses, so the dash count has to be cleared here.
    count = 0;
    maxcount = Enraged() ? 4 : 2;
    dmg = Blow(0.75f, 1);
    owner->IgnoreAvoid = owner->IgnoreBlock = true;
    owner->IgnoreImmuneRate = owner->IgnoreArmorRate = 1;
    CloseToPlayer();
  }

  /// Comes to a point near the player, and dashes from there.
  void CloseToPlayer() {
    const Vec2 target = StaticFunc::GetRandomPos(PlayerPosition(), 4, 8);
    const float seconds = SecondsTo(target);
    MoveTo(target, seconds);
    // The timer has the same length as the move and runs beside it. A sword without speed gets
    // zero seconds, and so dashes at once.
    After(Cut(seconds * 1000), [this] { PowerSpike(); });
  }

  // One dash, which starts the next from its own end. Direction, start and end are fixed on entry,
  // so a player who moves during the turn can get out of its way.
  void PowerSpike() {
    CutByTouch(true);
    const Vec2 dir = WayToPlayer(Here());
    const Vec2 back = Here() - dir * kBackStep;
    const float overshoot = RandomFloat(4, 7);
    const Vec2 end = PlayerPosition() + dir * overshoot;
    const auto warn = [=, this] {
      const float length = (overshoot + Distance(back, end)) / 2;
      // The warning shortens as the chain goes on: 0.4 seconds for the first dash, 0.35 for the
      // second, and 0.2 for the fifth when enraged.
      StaticFunc::SpawnRectIndicator((Here() + end) / 2.f, dir, 0.5f, length, 0.4f - 0.05f * count, false);
    };
    // The turn takes 0.2 seconds, the back step runs from 0.2 to 0.35, and the dash from 0.25 to
    // 0.65. The count is compared before it rises, so maxcount is the number of repeats: 2 gives
    // three dashes, 4 gives five.
    Sequence(this)
        .Append(TweenRotate(owner->node, StaticFunc::Euler(dir, 0), 0.2f))
        .CallAt(0.2f, {this, warn})
        .Insert(0.2f, MoveTo(back, 0.15f))
        .Insert(0.25f, MoveTo(end, 0.4f))
        .CallAt(0.35f, {this, [=, this] { Fan(back, RotateAround(dir, -90), end); }})
        .Then({this, [this] { count++ < maxcount ? PowerSpike() : EndSkill(); }});
  }

  void Fan(Vec2 middle, Vec2 across, Vec2 target) const {
    // Lane 0 is listed twice, so two blades leave from the middle. The outermost start 0.5 * 2 = 1
    // unit to either side, and all six are aimed at the dash's end, where their paths meet.
    for (const int lane : {0, 0, 1, -1, 2, -2}) {
      const Vec2 start = middle + across * (kFanSpacing * lane);
      Fire(start, Normalized(target - start), {.speed = 20, .horizontal = true});
    }
  }

  void EndSkill() override {
    CutByTouch(false);
    SwordSkill::EndSkill();
  }

  int count = 0;
  int maxcount = 2;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill1);

/// Races round the player, firing inward.
class FSM_Boss_DarkSword_Skill3 final : public SwordSkill {
  static constexpr float kSeconds = 2;
  static constexpr float kDegreesPerSecond = 720;
  static constexpr int kTicksBetweenShots = 3;

  void OnEnter() override {
    dmg = Blow(0.4f, 0.6f);
    CutByTouch(true);
    timer = 0;
    // Flies to the point where the circling starts: five units straight down is where HoverAt puts
    // the sword for a timer of zero.
    MoveTo(PlayerPosition() + kDown * 5.f, SecondsTo(PlayerPosition())).Then({this, &FSM_Boss_DarkSword_Skill3::Begin});
  }

  // The first shot is fired by hand, since the loop is set to fire at intervals of three ticks.
  // Circling is switched on here, so OnUpdate leaves the sword alone during the approach.
  void Begin() {
    CreateProj();
    TimerManager::Instance().doFrameLoop(kTicksBetweenShots, {this, &FSM_Boss_DarkSword_Skill3::CreateProj});
    rotate = true;
  }

  void OnUpdate(float deltaTime) override {
    if (!rotate) return;
    timer += deltaTime;
    // Two seconds at 720 degrees each make four laps. The place is worked out from the player's
    // current position, so the circle moves along with them.
    HoverAt(RotateAround(kDown, timer * kDegreesPerSecond));
    if (timer < kSeconds) return;
    // The loop has no end of its own and is found again by this same object and method. Left
    // running, it would go on firing after the skill.
    CancelTimer({this, &FSM_Boss_DarkSword_Skill3::CreateProj});
    rotate = false;
    EndSkill();
  }

  // Gives the timer a method without parameters, which can be named again to cancel it.
  void CreateProj() { FireAtPlayer(); }

  bool rotate = false;
  float timer = 0;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill3);

/// Swings like a pendulum above the player, firing down, and then stands open to attack.
class FSM_Boss_DarkSword_Skill4 final : public SwordSkill {
  static constexpr float kSeconds = 4;
  static constexpr float kWidestAngle = 60, kDegreesPerSecond = 240;
  static constexpr float kApproachSpeed = 20;
  static constexpr float atkinterval = 0.05f;
  // With Begin's shot included, 60 shots at 0.05 seconds apart take about three seconds, so the
  // last second of the swing is silent.
  static constexpr int maxCount = 60;
  static constexpr int kExhaustedTicks = 180;

  void OnEnter() override {
    dmg = Blow(0.4f, 0.6f);
    CutByTouch(true);
    projCount = 0;
    timer = 0;
    // Uses a speed of its own instead of the sword's: 10 units from the player gives half a
    // second.
    const float seconds = Distance(Here(), PlayerPosition()) / kApproachSpeed;
    StandUpright(seconds);
    MoveTo(PlayerPosition() + GetDir(-kWidestAngle) * 8.f, seconds).Then({this, &FSM_Boss_DarkSword_Skill4::Begin});
  }

  void Begin() {
    angle = -kWidestAngle;
    right = 1;
    rotate = true;
    CreateProj();
  }

  void OnUpdate(float deltaTime) override {
    if (!rotate) return;
    if ((atkTimer += deltaTime) >= atkinterval) {
      // Subtracting keeps the remainder, so the average rate holds: a sum of 0.06 leaves 0.01 for
      // the next shot. At most one shot leaves per update.
      atkTimer -= atkinterval;
      CreateProj();
    }
    angle += deltaTime * kDegreesPerSecond * right;
    // The direction is set from the sign of the angle, not flipped. At 64 degrees it becomes -1
    // and stays so until the sword is back inside, where a flip on each update could trap it past
    // the limit.
    if (std::abs(angle) >= kWidestAngle) right = angle > 0 ? -1 : 1;
    HoverAt(GetDir(angle));
    if ((timer += deltaTime) < kSeconds) return;
    // Stops the swing first, so that the updates during the rest neither move the sword nor start
    // this timer again.
    rotate = false;
    AfterTicks(kExhaustedTicks, [this] { EndSkill(); });
  }

  void CreateProj() {
    if (projCount++ < maxCount) FireAtPlayer();
  }

  bool rotate = false;
  int projCount = 0;
  int right = 1;
  float timer = 0, atkTimer = 0, angle = 0;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill4);

/// Strafes the player from beyond one edge of the map.
class FSM_Boss_DarkSword_Skill5 final : public SwordSkill {
  static constexpr float kTimeLimit = 10;
  static constexpr float kStandOff = 3;
  static constexpr float kSpread = 3;
  static constexpr int kStepMs = 100;

  /// One use's chain of shots, which may outlast the use.
  struct Run {
    int use = 0;
    int shotsLeft = 0;
    Vec2 atkDir = kZero;
  };

  void OnEnter() override {
    static constexpr Vec2 kDirections[] = {kDown, kUp, kRight, kLeft};
    const int shots = Enraged() ? RandomInt(40, 50) : RandomInt(30, 40);
    // Use numbers start at 1, which leaves 0 free to mean that no use is running. The chain of
    // timers carries this number by value.
    const Run run{runningUse_ = ++uses_, shots, RandomOf(kDirections)};
    dmg = Blow(0.5f, 0.75f);
    timer = 0;
    CutByTouch(true);

    const Vec2 post = PostFor(run.atkDir);
    // The minimum covers a sword that is already at its post or has no speed.
    const float seconds = std::max(0.1f, SecondsTo(post));
    MoveTo(post, seconds);
    After(Cut(seconds * 1000), [=, this] { CreateProj(run); });
  }

  // Steps back from the edge against the shooting direction and lines up with the player on the
  // other axis. For kDown with the top edge at y = 10, the post is at y = 13 and the player's x.
  static Vec2 PostFor(Vec2 atkDir) {
    const GridCtrl& map = *GridCtrl::Instance();
    const Vec2 edge = Vec2(atkDir == kDown || atkDir == kRight ? map.MapLeftUp : map.MapRightDown) - atkDir * kStandOff;
    return atkDir.x == 0 ? Vec2(PlayerPosition().x, edge.y) : Vec2(edge.x, PlayerPosition().y);
  }

  // Each call holds its own copy of the run with one shot fewer, so an old chain cannot use up a
  // newer one's shots. Thirty shots span 29 gaps, or 2.9 seconds.
  void CreateProj(Run run) {
    Fire(Here(), run.atkDir, {.delay = 1, .width = 0.33f, .seconds = 3, .horizontal = true});
    if (--run.shotsLeft <= 0) return End(run.use);
    const Vec2 beside = PlayerPosition() + RandomFloat(-kSpread, kSpread);
    // Only the coordinate across the line of fire is taken from the player, so the sword slides
    // along its edge and keeps its distance.
    MoveTo(run.atkDir.x == 0 ? Vec2(beside.x, Here().y) : Vec2(Here().x, beside.y), kStepMs / 1000.f);
    After(kStepMs, [=, this] { CreateProj(run); });
  }

  void OnUpdate(float deltaTime) override {
    if ((timer += deltaTime) >= kTimeLimit) End(uses_);
  }

  /// The time limit and the last shot both come here, and only the first may start the next rest.
  void End(int use) {
    // If the time limit ends use 3, its chain still arrives later with 3, finds 0 or a newer
    // number here, and is ignored.
    if (use != runningUse_) return;
    runningUse_ = 0;
    EndSkill();
  }

  float timer = 0;
  int uses_ = 0, runningUse_ = 0;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill5);

/// Spins through the five points of a star round the player, spraying blades.
class FSM_Boss_DarkSword_Skill7 final : public SwordSkill {
  // Each angle is 216 degrees on from the last, modulo 360, which is three fifths of a turn.
  // Passing over the neighbouring points is what draws a star and not a pentagon.
  static constexpr float kStarAngles[] = {0, 216, 72, 288, 144};
  static constexpr float kSpinSpeed = 1080;
  static constexpr int kPauseMs = 1000;

  void OnEnter() override {
    dmg = Blow(0.4f, 0.6f);
    // Adds to the counter instead of setting it; EndSkill takes exactly this one back, so the two
    // must stay paired.
    ++owner->collider_dmg_int;
    Reload();
    Attack(0);
  }

  void Attack(int point) {
    if (point == Count(kStarAngles)) return EndAfter(kPauseMs);
    const Vec2 target = PlayerPosition() + GetDir(kStarAngles[point]) * 5.f;
    // A sword without speed still takes 0.25 seconds, and a long way never takes more than one.
    // The next point waits for this flight plus the pause.
    const float seconds = std::clamp(SecondsTo(target), 0.25f, 1.f);
    MoveTo(target, seconds);
    After(Cut(seconds * 1000) + kPauseMs, [=, this] { Attack(point + 1); });
  }

  void OnUpdate(float deltaTime) override {
    owner->RotateSelf(kSpinSpeed * deltaTime);
    if ((atkTimer -= deltaTime) > 0) return;
    Reload();
    // Fires along the sword's current facing, not at the player. At three turns a second and a
    // shot each 0.05 to 0.1 seconds, the blades spray in all directions.
    Fire(Here(), StaticFunc::Vector(owner->node->Rotation()), {.delay = 0.8f, .width = 0.3f});
  }

  void Reload() { atkTimer = RandomFloat(0.05f, 0.1f); }

  void EndSkill() override {
    --owner->collider_dmg_int;
    SwordSkill::EndSkill();
  }

  float atkTimer = 0;
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill7);

/// Blinks from place to place, leaving a blade aimed at the player at each.
class FSM_Boss_DarkSword_Skill8 final : public SwordSkill {
  static constexpr int kBlinks = 24;
  static constexpr int kOpeningTicks = 60, kTicksBetweenBlinks = 10, kLengthTicks = 300;

  void OnEnter() override {
    dmg = Blow(0.5f, 0.75f);
    Blink(2, 1);
    // The inner timers count from this callback, so the last blink falls at 60 + 24 * 10 = 300
    // ticks. That equals kLengthTicks, which has to grow along with the blinks or their spacing.
    AfterTicks(kOpeningTicks, [this] {
      CreateProj();
      for (int k = 1; k <= kBlinks; ++k) AfterTicks(k * kTicksBetweenBlinks, [this] { Attack(); });
    });
    AfterTicks(kLengthTicks, [this] { EndSkill(); });
  }

  void Attack() {
    Blink(1, 0.1f);
    CreateProj();
  }

  void Blink(float scatter, float seconds) const {
    // Picks a centre near the player first and then a point 7 to 9 units from it. With a scatter
    // of 1 the sword ends up 6 to 10 units from where the player stood.
    MoveTo(StaticFunc::GetRandomPos(StaticFunc::GetRandomPos(PlayerPosition(), 0, scatter), 7, 9), seconds);
    StandUpright(seconds);
  }

  void CreateProj() const { FireAtPlayer({.seconds = 1.5f}); }
};
REGISTER_CLASS(FSM_Boss_DarkSword_Skill8);

}  // namespace
