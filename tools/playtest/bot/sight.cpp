/*
 * Gathers what the bot may react to, as plain positions, velocities and shapes. Each Look replaces
 * the enemies, shots, warnings and traps, and hands the old enemies and shots to Track, which gets
 * velocities by comparing the two looks. The prize and the boss are kept from look to look
 * instead, so they can outlast their time on screen. Look needs the true time since the previous
 * call, or the velocities come out wrong.
 */
#include "playtest/bot/sight.h"

#include <array>

#include "combat/feedback/indicators.h"
#include "combat/pickups/chest.h"
#include "combat/pickups/heal_drop.h"
#include "core/geometry/layers.h"
#include "core/loop/update_loop.h"
#include "enemies/enemy.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace {

/// Nobody keeps track of more things than this.
constexpr int kAttention = 40;
constexpr float kFarthest = 13;
/// Anything that seems faster has jumped, or is a pooled object in a new life.
constexpr float kFastest = 30;
constexpr int kLooksBetweenSearches = 8;

const Name kWarningTag = "Indicator";
const Name kTrapTag = "Trap";
const Name kBossTag = "Boss";

bool OnScreen(Vec2 point) { return Camera::Main()->Visible().Contains(point); }

// Any shape other than a circle counts as a circle of radius 0.5 before scaling. The absolute
// value keeps the radius positive on a node mirrored by a negative scale.
float RadiusOf(const Collider& collider) {
  const auto* circle = dynamic_cast<const CircleCollider*>(&collider);
  return (circle ? circle->Radius() : 0.5f) * std::abs(collider.node->WorldScale().x);
}

std::vector<Sight::Thing> Track(Vec2 from, LayerMask layers, const std::vector<Sight::Thing>& before, float seconds) {
  std::vector<Sight::Thing> things;
  std::array<Collider*, kAttention> buffer;
  for (const Collider* collider : AllInCircle(from, kFarthest, layers, buffer)) {
    Sight::Thing thing{collider->node, collider->Center(), kZero, RadiusOf(*collider)};
    if (!OnScreen(thing.position)) continue;
    // The old node's address is compared and not followed, so it does no harm if that node has
    // gone since.
    const auto old = std::ranges::find(before, thing.node, &Sight::Thing::node);
    // Over 0.1 seconds a move of 3 units or more counts as a jump and leaves the velocity at zero.
    // Zero seconds fail the strict comparison too, which keeps the division below from dividing by
    // zero.
    if (old != before.end() && Distance(old->position, thing.position) < kFastest * seconds) {
      thing.velocity = (thing.position - old->position) / seconds;
    }
    things.push_back(thing);
  }
  return things;
}

}  // namespace

float Sight::Warning::Depth(Vec2 point) const {
  const Vec2 half = Vec2(std::abs(place.scale.x), std::abs(place.scale.y)) / 2.f;
  if (round) return half.x - Distance(point, place.position);
  // Turning by the mirrored right vector undoes the mark's own rotation, so both axes can be
  // measured separately. In a 4 by 2 box, a point at (1, 0.5) has depth min(1, 0.5) = 0.5, and one
  // at (3, 0) has -1.
  const Vec2 local = Turned(point - place.position, {place.right.x, -place.right.y});
  return std::min(half.x - std::abs(local.x), half.y - std::abs(local.y));
}

void Sight::Look(Vec2 from, float seconds) {
  enemies = Track(from, kEnemyMask, enemies, seconds);
  shots = Track(from, kEnemyProjMask, shots, seconds);
  LookAtTheGround();
  // The first look searches, then every eighth, because this walks all the scene's roots.
  if (looks_++ % kLooksBetweenSearches == 0) LookForPrizes(from);
  for (const Updatable& object : ObjectUpdateMgr::Instance()->ObjsUnder(kBossTag)) {
    const Vec2 position = object.component->node->Position();
    if (OnScreen(position)) boss = position;
  }
  // Once the bot gets within 1 unit of the remembered place it lets go of it, so a boss that has
  // moved on does not hold it there.
  if (boss && Distance(*boss, from) < 1) boss.reset();
}

void Sight::LookAtTheGround() {
  warnings.clear();
  for (const Updatable& object : ObjectUpdateMgr::Instance()->ObjsUnder(kWarningTag)) {
    const Node& node = *object.component->node;
    // The gold circles are the player's own.
    const bool friendly = node.name.Text().ends_with('2');
    if (!friendly) warnings.push_back({node.World(), node.Get<circleIndicator>() != nullptr});
  }
  traps.clear();
  for (const Updatable& object : ObjectUpdateMgr::Instance()->ObjsUnder(kTrapTag)) {
    if (OnScreen(object.component->node->Position())) traps.push_back(object.component->node->Position());
  }
}

void Sight::LookForPrizes(Vec2 from) {
  // A prize on screen is dropped because the search below finds it again if it is still there. One
  // out of sight is kept until a nearer one shows up.
  if (prize && OnScreen(*prize)) prize.reset();
  for (const Node* node : Scene::Current().Roots()) {
    if (!node->Active() || !OnScreen(node->Position()) || !(node->Get<DropHeal>() || node->Get<DropItem>())) continue;
    if (!prize || Distance(node->Position(), from) < Distance(*prize, from)) prize = node->Position();
  }
}
