/*
 * Moves the player over the grid by knock-back, by input or by wind, in that order of precedence.
 * A walking step that is blocked turns into a slide along the wall or round the corner. Steps that
 * go through StepOnto let the cell act on the player, which may kill it, while slides and
 * knock-backs move the node alone.
 */
#include "core/geometry/directions.h"
#include "core/input/input_manager.h"
#include "core/scene/map_needs.h"
#include "core/sprite_animator.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "player/character/ground.h"
#include "player/character/player.h"

namespace {

const MapNeeds kMapNeeds("Rouge_Player", {"GridCtrl"});

/// A part of a heading that is smaller counts as none.
constexpr float kLeastSideways = 0.005f;
constexpr float kCornerSlideFactor = 5;
/// The wind carries one who moves twice as fast as one who stands.
constexpr float kWindWhileMoving = 2;
constexpr float kBounceScatterDegrees = 30;

Vec2 Wind() {
  const GridCtrl* map = GridCtrl::Instance();
  return map ? map->GetWind() : kZero;
}

}  // namespace

void Rouge_Player::Move(float deltaTime) {
  // Being knocked back takes the whole step: neither input nor the dash key is looked at.
  if (knockTime > 0) return StepKnockBack(deltaTime);
  if (CheckMoving()) {
    OnMoving(deltaTime);
  } else {
    Drift(deltaTime);
  }
  // The step just taken may have killed the player or forbidden its movement; UseDash asks for
  // both.
  if (Input::Pressed(Key::Space) || Input::Pressed(Key::PadB)) UseDash(InputMgr::Instance()->MoveDir(), true);
}

bool Rouge_Player::CheckMoving() {
  const bool held = InputMgr::Instance()->IsInputDir();
  // Whoever holds the player may be waiting for a frame of its own animation.
  if (!forbiddenMove() && std::exchange(moving, held) != held) {
    spirate_Player->ChangeTag(held ? SpriteType::Run : SpriteType::Idle);
  }
  return held;
}

void Rouge_Player::OnMoving(float deltaTime) {
  const Vec2 input = InputMgr::Instance()->UnNormalizedMoveDir();
  // With speed 5, input to the right, an upward wind of 1 and grip 2, the velocity is (5, 1). The
  // slides below use the input's speed without the wind.
  const Vec2 step = (input * Speed() + Wind() * (kWindWhileMoving / Grip())) * deltaTime;
  const Vec2 heading = Normalized(step);
  if (IsOpenGround(Position() + step)) {
    Face(heading);
    return StepOnto(Position() + step, deltaTime);
  }
  GameMgr::Instance().LastWalkablePos = Position();
  // Equal parts offer no larger axis to slide along, so the surroundings are probed instead.
  if (std::abs(heading.x) == std::abs(heading.y)) {
    SlideRoundCorner(heading, Speed() * deltaTime);
  } else {
    SlideAlongWall(heading, Speed() * deltaTime);
  }
}

// Keeps the larger part of the heading and gives it the full distance: (0.8, 0.6) slides right.
// Running almost straight into a wall stops the player.
void Rouge_Player::SlideAlongWall(Vec2 heading, float distance) {
  const Vec2 parts{std::abs(heading.x), std::abs(heading.y)};
  if (std::min(parts.x, parts.y) <= kLeastSideways) return;
  const Vec2 along = parts.x > parts.y ? (heading.x > 0 ? kRight : kLeft) : (heading.y < 0 ? kDown : kUp);
  if (!IsOpenGround(Position() + along * distance)) return;
  Face(along);
  node->Move(along * distance);
}

void Rouge_Player::SlideRoundCorner(Vec2 heading, float distance) {
  const auto open = [this](Vec2 side) { return IsOpenGround(Position() + side); };
  // Probes lie one whole unit away, not one step.
  const bool up = open(kUp), down = open(kDown), left = open(kLeft), right = open(kRight);
  Vec2 way = kZero;
  if (up && down) {
    way = heading.y > 0 ? kUp : kDown;
  } else if (left && right) {
    // An open vertical pair has been tried first, so with all four sides open the slide is
    // vertical.
    way = heading.x > 0 ? kRight : kLeft;
  } else if ((up || down) && (left || right)) {
    // Here exactly one vertical and one horizontal side are open. Half their sum is about 0.71
    // long, so with the factor the slide covers some 3.5 times the usual step.
    way = ((up ? kUp : kDown) + (left ? kLeft : kRight)) / 2.f;
    distance *= kCornerSlideFactor;
  } else {
    return;
  }
  Face(way);
  // One who is already inside an obstacle may cross it to get out.
  if (open(way * distance) || !open(kZero)) node->Move(way * distance);
}

void Rouge_Player::Drift(float deltaTime) {
  const Vec2 velocity = Wind() / Grip();
  const Vec2 target = Position() + velocity * deltaTime;
  // Without wind there is no step at all, so the cell does not act on a player who stands still in
  // calm air.
  if (Normalized(velocity) != kZero && IsOpenGround(target)) StepOnto(target, deltaTime, Order::MoveFirst);
}

void Rouge_Player::OnSpecialMoving(float deltaTime) {
  const Vec2 steered = Lerp(CurrentDirection, InputMgr::Instance()->UnNormalizedMoveDir(), TurnSpeed());
  const Vec2 step = (steered * Speed() + Wind() * (kWindWhileMoving / Grip())) * deltaTime;
  if (IsOpenGround(Position() + step)) {
    Face(Normalized(step));
    StepOnto(Position() + step, deltaTime);
  } else {
    const float scatter = RandomFloat(-kBounceScatterDegrees, kBounceScatterDegrees);
    // The blocked step is lost. The player turns back by 180 degrees, give or take 30, and moves
    // on at the next call.
    CurrentDirection = StaticFunc::RotateAround(-CurrentDirection, scatter);
  }
}

void Rouge_Player::OnKnock(float value, Vec2 dir) {
  constexpr float kUsualSpeed = 5;
  if (forbiddenMove()) return;
  // The time is limited, then the speed is fitted to it so that the distance stays `value`: 2
  // takes 0.4 seconds at speed 5, and 4 takes 0.5 seconds at speed 8. This needs `dir` to have
  // length 1.
  knockTime = std::clamp(value / kUsualSpeed, 0.1f, 0.5f);
  knockPower = value / knockTime;
  knockDir = dir;
}

void Rouge_Player::StepKnockBack(float deltaTime) {
  const Vec2 target = Position() + knockDir * knockPower * deltaTime;
  if (IsOpenGround(target)) node->SetPosition(target);
  // Runs down against a wall too, or the player would stay stuck in the knock-back.
  knockTime -= deltaTime;
}

// The cell is the target's in both orders; what differs is where the player stands while it acts.
// With CellFirst the target also overwrites a position that the cell may have set.
void Rouge_Player::StepOnto(Vec2 target, float deltaTime, Order order) {
  if (order == Order::MoveFirst) node->SetPosition(target);
  cellVisit_.StepPlayer(*this, GridCtrl::Instance()->GetGrid(target)->gridInfo, deltaTime);
  if (order == Order::CellFirst) node->SetPosition(target);
}

void Rouge_Player::Face(Vec2 heading) {
  CurrentDirection = heading;
  spirate_Player->SetFlip(heading.x < 0);
}
