#include "playtest/bot/walker.h"

#include <deque>
#include <limits>

#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "engine/input/input.h"
#include "game/hub/game_manager.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "player/character/player.h"

namespace {

constexpr Vec2i kWays[] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

/// The moments ahead at which a way is judged, in seconds, and how much each counts.
constexpr std::pair<float, float> kMoments[] = {{0.12f, 1}, {0.28f, 0.8f}, {0.5f, 0.45f}, {0.8f, 0.2f}};

/// The gap that it likes to keep between its middle and another's edge.
constexpr float kMargin = 1.3f;
constexpr float kBodyCost = 6, kShotCost = 8, kWarningCost = 5, kTrapCost = 3, kRoughGroundCost = 1, kWallCost = 2.5f;
constexpr float kSteadiness = 0.15f;
constexpr float kWhim = 0.1f;
/// When even the best way is this bad, it dashes.
constexpr float kPanic = 9;
constexpr int kRoamingDecisions = 50;
/// A ram is worth a dash when it passes through this many, and one dash is kept to get away.
constexpr int kWorthRamming = 3;
constexpr int kDashesKept = 1;
/// As far as a dash carries, a little more than it walks in three quarters of a second.
constexpr float kDashSeconds = 0.75f;
const Name kRammingShield = "Item_ImpactShield";

Rouge_Player& Player() { return *GameMgr::Instance().player; }

float Closeness(float gap) { return gap < kMargin ? (kMargin - gap) * (kMargin - gap) : 0; }

float ThreatAt(const Sight& sight, Vec2 point, float seconds) {
  float threat = 0;
  for (const Sight::Thing& enemy : sight.enemies) {
    threat += kBodyCost * Closeness(Distance(point, enemy.position + enemy.velocity * seconds) - enemy.radius);
  }
  for (const Sight::Thing& shot : sight.shots) {
    threat += kShotCost * Closeness(Distance(point, shot.position + shot.velocity * seconds) - shot.radius);
  }
  for (const Sight::Warning& warning : sight.warnings)
    threat += kWarningCost * std::max(0.f, warning.Depth(point) + 0.6f);
  for (const Vec2 trap : sight.traps) threat += kTrapCost * Closeness(Distance(point, trap) - 0.3f);
  return threat;
}

/// How near the weapon that has done the most wants its enemies.
float FightingDistance() {
  const Rouge_Item* best = nullptr;
  for (const auto& [id, item] : Player().m_item_mgr->ItemDics) {
    const bool attacks = item->itemScobj->item_basedmg[0] > 0;
    if (attacks && (!best || item->item_CaseDamage > best->item_CaseDamage)) best = item;
  }
  const bool melee = best && best->itemScobj->item_dmg_tag == DamageType::Melee;
  return melee ? 2.2f : 3.5f;
}

/// The way of the thickest lane of enemies within `reach` that ends in the open, with how many it holds.
std::pair<Vec2i, int> ThickestLane(const Sight& sight, Vec2 from, float reach) {
  constexpr float kHalfWidth = 0.5f;
  // A ram that ends among them has only swapped one crowd for another.
  constexpr float kClearing = 1.5f;
  std::pair<Vec2i, int> best{{0, 0}, 0};
  for (const Vec2i way : std::span(kWays).subspan(1)) {
    const Vec2 along = Normalized(way), across{-along.y, along.x};
    const Vec2 landing = from + along * (reach + kClearing);
    int met = 0;
    bool open = true;
    for (const Sight::Thing& enemy : sight.enemies) {
      const Vec2 offset = enemy.position - from;
      const float ahead = Dot(offset, along);
      met += ahead > 0 && ahead < reach && std::abs(Dot(offset, across)) < kHalfWidth + enemy.radius;
      open = open && Distance(enemy.position, landing) > kClearing + enemy.radius;
    }
    if (open && met > best.second) best = {way, met};
  }
  return best;
}

}  // namespace

void HoldDirection(Vec2i way) {
  const std::pair<Key, bool> keys[] = {
      {Key::D, way.x > 0}, {Key::A, way.x < 0}, {Key::W, way.y > 0}, {Key::S, way.y < 0}};
  for (const auto& [key, down] : keys) {
    if (down != Input::Held(key)) Input::Send(down ? InputEvent::Press(key) : InputEvent::Release(key));
  }
}

void Walker::Decide(const Sight& sight) {
  position_ = Player().Position();
  const float speed = Player().MoveSpeed() * Player().moveSpeedBouns;
  const Vec2 wish = Wish(sight);

  Vec2i best = way_;
  float bestCost = std::numeric_limits<float>::max();
  for (const Vec2i way : kWays) {
    const float cost = Danger(sight, Vec2(way) * speed) - Dot(Normalized(way), wish) - (way == way_ ? kSteadiness : 0) +
                       random_.Float(0, kWhim);
    if (cost < bestCost) best = way, bestCost = cost;
  }
  HoldDirection(way_ = best);
  if (bestCost > kPanic && Player().currentDashCount > 0) return Input::Tap(Key::Space);
  if (Player().m_item_mgr->GetMyItem(kRammingShield)) Ram(sight);
}

void Walker::Ram(const Sight& sight) {
  if (Player().currentDashCount <= kDashesKept || errand || sight.prize) return;
  const auto [way, met] = ThickestLane(sight, position_, Player().MoveSpeed() * kDashSeconds);
  if (met < kWorthRamming) return;
  HoldDirection(way_ = way);
  Input::Tap(Key::Space);
}

float Walker::Danger(const Sight& sight, Vec2 velocity) const {
  const GridCtrl& map = *GridCtrl::Instance();
  float danger = 0;
  Vec2 reached = position_;
  bool blocked = false;
  for (const auto& [seconds, weight] : kMoments) {
    const Vec2 next = position_ + velocity * seconds;
    blocked = blocked || !map.IsWalkableInMap(next) || !map.IsWalkableInMap((next + reached) / 2.f);
    if (!blocked) reached = next;
    const Grid* ground = map.GetGrid(reached);
    const float footing = blocked ? kWallCost * weight : ground && ground->cost > 1 ? kRoughGroundCost : 0;
    danger += weight * (ThreatAt(sight, reached, seconds) + footing);
  }
  return danger;
}

Vec2 Walker::Wish(const Sight& sight) {
  if (errand) return 2.f * WayTo(*errand);
  if (sight.prize) return 2.f * WayTo(*sight.prize);
  if (sight.boss && Distance(*sight.boss, position_) > FightingDistance() + 1) return 1.5f * WayTo(*sight.boss);
  if (sight.enemies.empty()) return Roam();

  // Circling keeps a crowd bunched, and backing straight away ends in a corner.
  const Vec2 toNearest = sight.enemies.front().position - position_;
  const Vec2 toward = Normalized(toNearest);
  const float tooFar = std::clamp(Length(toNearest) - FightingDistance(), -1.f, 1.f);
  const Vec2 homeward = (GridCtrl::Instance()->mapCenter - position_) / float(GridCtrl::Instance()->MapWidth());
  return 0.7f * tooFar * toward + 0.4f * Vec2(-toward.y, toward.x) + 1.5f * homeward;
}

Vec2 Walker::Roam() {
  constexpr float kRange = 12;
  if (--roamingFor_ < 0 || Distance(position_, waypoint_) < 1) {
    waypoint_ = GridCtrl::Instance()->mapCenter + random_.InUnitCircle() * kRange;
    roamingFor_ = kRoamingDecisions;
  }
  return WayTo(waypoint_);
}

/// Round whatever stands between, as anyone would who sees it.
Vec2 Walker::WayTo(Vec2 goal) const {
  constexpr float kNear = 1.2f;
  const GridCtrl& map = *GridCtrl::Instance();
  const Vec2i here = GridCtrl::Vec3ToVec2Int(position_), there = GridCtrl::Vec3ToVec2Int(goal);
  if (Distance(goal, position_) < kNear || !map.IsInMap(there)) return Normalized(goal - position_);

  std::vector<bool> seen(map.MapWidth() * map.MapHeight());
  const auto visit = [&](Vec2i cell) {
    const int index = (map.MapLeftUp.y - cell.y) * map.MapWidth() + cell.x - map.MapLeftUp.x;
    return !seen[index] && (seen[index] = true);
  };
  const auto open = [&](Vec2i cell) { return map.GridAt(cell) && map.GridAt(cell)->Walkable(); };
  for (std::deque<Vec2i> front{there}; !front.empty(); front.pop_front()) {
    const Vec2i cell = front.front();
    for (const Vec2i way : std::span(kWays).subspan(1)) {
      if (!open(cell + way) || !open(cell + Vec2i(way.x, 0)) || !open(cell + Vec2i(0, way.y))) continue;
      if (cell + way == here) return Normalized(-way);
      if (visit(cell + way)) front.push_back(cell + way);
    }
  }
  return kZero;
}
