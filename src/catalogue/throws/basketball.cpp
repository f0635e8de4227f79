/*
 * Passes each ball round a loop of stages: dribbling at the owner, gathering, flying free and back
 * to dribbling. The ball's node stays the same, while each stage in a list keeps its own small
 * record of timers, made anew on entry. Between gathering and the shot a ball is in neither list,
 * and only the pending call holds it. OnUpadate steps both lists and moves finished balls on.
 */
#include "core/loop/period.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tween.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kBasketBallParts("Item_basketBall", {"_obj"});

/// Dribbles its balls at the owner's feet. After three rounds each is shot through the crowd, and then comes back.
class Item_basketBall_script final : public Rouge_Item {
  static constexpr int kNewBallGapMs = 250;
  static constexpr float kBallScale = 0.75f;
  static constexpr float kRefreshSeconds = 4;

  static constexpr Vec2 kHand{-0.3f, 0};
  static constexpr Vec2 kCatch{-0.33f, 0};
  /// A round is four strokes: down and up to the right, and the same back.
  static constexpr float kStrokeSeconds = 0.3f;
  // Speeds in units a second. Over 0.3 seconds the first stroke moves the ball 0.3 right and 0.225
  // down, and the four together add up to zero, so a round ends where it began.
  static constexpr std::array<Vec2, 4> kStrokes{{{1, -0.75f}, {1, 0.75f}, {-1, -0.75f}, {-1, 0.75f}}};
  static constexpr float kRoundSeconds = 1.2f;
  static constexpr int kRounds = 3;
  static constexpr float kDribbleSpin = 360;

  static constexpr float kGatherSeconds = 0.18f;
  static constexpr int kGatherMs = 200;
  // In ranges, and ranges a second.
  static constexpr float kSight = 5;
  static constexpr float kSpeed = 10;
  static constexpr float kFlightScalePerRadius = 1.75f;
  // At ten ranges a second a ball covers about 10.2 ranges in this time, with room for some 17 hit
  // checks.
  static constexpr float kFlightSeconds = 1.02f;
  static constexpr float kHitSeconds = 0.06f;
  static constexpr float kFlightSpin = 720;

  struct Dribble {
    Node* ball = nullptr;
    float timer = 0;
    int count = 0;
  };
  struct Shot {
    Node* ball = nullptr;
    Vec2 dir = kZero;
    DmgInfoPtr info{};
    float shootTimer = 0;
    float atkTimer = 0;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    AddBalls(GetItemProj());
    // Calls the base version on purpose: this class's own would compare the counts and could add
    // balls on top of those just ordered.
    Rouge_Item::UpdateStat();
  }

  void UpdateStat() override {
    const int before = item_proj;
    Rouge_Item::UpdateStat();
    AddBalls(item_proj - before);
  }

  void AddBalls(int count) {
    // Balls join dribbles_ one by one, a quarter of a second apart, so their bounces are out of
    // step.
    Volley(count, kNewBallGapMs, [this] { dribbles_.push_back({AttachPrefab(kHand, kBallScale, "_obj")}); });
  }

  void OnUpadate(float deltaTime) override {
    // Goes backward so that erasing an entry doesn't shift those still to be visited. The loop
    // over the shots does the same, and its Catch adds to the other list only.
    for (int i = Count(dribbles_) - 1; i >= 0; --i) {
      Bounce(dribbles_[i], deltaTime);
      if (dribbles_[i].count < kRounds) continue;
      Gather(dribbles_[i].ball);
      dribbles_.erase(dribbles_.begin() + i);
    }
    for (int i = Count(shots_) - 1; i >= 0; --i) {
      Fly(shots_[i], deltaTime);
      if (shots_[i].shootTimer < kFlightSeconds) continue;
      Catch(shots_[i].ball);
      shots_.erase(shots_.begin() + i);
    }
    if (PeriodPassed(t, deltaTime, kRefreshSeconds)) UpdateStat();
  }

  static void Bounce(Dribble& dribble, float deltaTime) {
    Node* ball = dribble.ball;
    ball->Rotate(kDribbleSpin * deltaTime);
    // The end of a round puts the ball exactly back at the hand, which drops the drift built up by
    // uneven frame steps.
    if (PeriodPassed(dribble.timer, deltaTime, kRoundSeconds)) {
      ++dribble.count;
      return ball->SetLocalPosition(kHand);
    }
    // The cap keeps the index at 3 should the quotient come out as 4 at the very end of a round.
    const int stroke = std::min(Cut(dribble.timer / kStrokeSeconds), Count(kStrokes) - 1);
    ball->SetLocalPosition(ball->LocalPosition() + kStrokes[stroke] * deltaTime);
  }

  void Gather(Node* ball) {
    TweenLocalMove(ball, kZero, kGatherSeconds);
    // The 200 ms wait outlasts the 0.18 second tween. The owner's position is taken now, so the
    // target is sought and aimed at from here even if the owner walks on.
    After(kGatherMs, [this, ball, from = UserPosition()] { Shoot(ball, from); });
  }

  void Shoot(Node* ball, Vec2 from) {
    // The tween works on the local position, so it must be gone before the ball leaves its parent.
    KillTweens(ball);
    ball->SetParent(nullptr);
    ball->SetScale(kFlightScalePerRadius * Radius());
    ball->Get<TrailRenderer>()->emitting = true;
    const Entity* enemy = NearestEnemy(from, kSight * item_range);
    const Shot shot{ball, enemy ? AimAt(from, enemy) : StaticFunc::GetRandomDir(), CreateDmg()};
    // The record is made once and used for each hit of this flight, so the push follows the
    // direction of the shot.
    shot.info->dmg_knockDir = shot.dir;
    shots_.push_back(shot);
  }

  void Fly(Shot& shot, float deltaTime) {
    shot.ball->Move(shot.dir * (kSpeed * item_range * deltaTime));
    shot.ball->Rotate(kFlightSpin * deltaTime);
    shot.shootTimer += deltaTime;
    if (PeriodPassed(shot.atkTimer, deltaTime, kHitSeconds)) HitCircle(shot.ball->Position(), Radius(), shot.info);
  }

  void Catch(Node* ball) {
    TrailRenderer* trail = ball->Get<TrailRenderer>();
    trail->emitting = false;
    // The trail is stopped and cleared before the ball jumps back to the owner; otherwise the jump
    // would be drawn.
    trail->Clear();
    ball->SetParent(user->node);
    ball->SetScale(kBallScale);
    ball->SetLocalPosition(kCatch);
    dribbles_.push_back({ball});
  }

  float Radius() const { return item_range * user->ActualSize(); }

  std::vector<Dribble> dribbles_;
  std::vector<Shot> shots_;
  /// Seconds toward the next refresh of its stats.
  float t = 0;
};

}  // namespace

REGISTER_CLASS(Item_basketBall_script);
