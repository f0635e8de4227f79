/*
 * Swings puppets on strings by working out an angle each frame and placing the node at the end of
 * its string, with no physics involved. The dolls and the great puppet share Hang for placing and
 * Strike for hitting, but have their own motion. OnUpadate moves them all first and then, every
 * tenth of a second, strikes at the places just reached. Nodes are kept for good: when its time is
 * up, a puppet gets a new pivot and not a new node.
 */
#include "combat/grid/grid_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "items/item/item_container.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kAliceDollParts("Item_aliceDoll", {""});

/// Marionettes swing from points near the player, and are hung anew every ten seconds. At the top level a great one
/// whirls among them.
class Item_aliceDoll_script final : public Rouge_Item {
  static constexpr int kMostDolls = 20;
  static constexpr float kHangSeconds = 10, kHitSeconds = 0.1f;
  static constexpr float kStringPerRange = 4, kGreatString = 5;
  static constexpr float kDamping = 0.85f, kSlowingPerSwing = 0.125f;
  static constexpr float kDegreesPerSecond = 100;
  /// The least height of a pivot above the map's bottom edge.
  static constexpr float kLowestPivot = 5;

  struct Puppet {
    /// Puts it on the end of its string, which points that way from the pivot.
    void Hang(Vec2 dir) const {
      node->SetPosition(pivot + dir * length);
      node->SetRotation(StaticFunc::Euler(-dir, 0));
      node->Get<LineRenderer>()->SetPoints({pivot, node->Position()});
    }

    Node* node = nullptr;
    Vec2 pivot = kZero;
    float length = 0;
    float age = 0;
  };
  struct Doll : Puppet {
    float maxAngle = 0;
    /// Seconds into this half-swing.
    float timer = 0;
    int swings = 0;
    bool moveToLeft = false;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    Addprefabs();
    UpdateStat();
  }

  void UpdateStat() override {
    /// Smaller changes of reach leave the dolls as they are, and shrinking never resizes them.
    constexpr float kRescaleGrowth = 0.1f;
    // Both old values are needed after the refresh: one doll is added for each step that item_proj
    // rose, and the growth in reach decides on rescaling.
    const int before = item_proj;
    const float reach = item_range;
    Rouge_Item::UpdateStat();
    for (int k = before; k < item_proj; ++k) Addprefabs();
    if (item_range - reach < kRescaleGrowth) return;
    for (const Doll& doll : dolls_) doll.node->SetScale(2 * item_range);
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    // The node doubles as the sign that she exists, so later level-ups don't create a second one.
    if (!IsMaxLevel() || Alice.node) return;
    Alice = {.node = CreatPrefab(), .length = kGreatString};
    ChangeAlicePos();
    // A step of zero time hangs her at once, before the next update.
    MoveAlice(0);
  }

  static float NewAmplitude() { return RandomFloat(50, 80); }

  void Addprefabs() {
    if (Count(dolls_) == kMostDolls) return;
    Doll doll{{.node = CreatPrefab(), .length = kStringPerRange * item_range}, NewAmplitude()};
    const Vec2 place = StaticFunc::GetMapPos(StaticFunc::GetRandomPos(UserPosition(), 1, doll.length));
    // The pivot is worked back from the chosen place. A new doll starts at minus its widest angle,
    // so its first half-swing ends at that place.
    doll.pivot = place - RotateAround(kDown, doll.maxAngle) * doll.length;
    doll.node->SetScale(2 * item_range);
    Moveprefabs(dolls_.emplace_back(doll), 0);
  }

  void OnUpadate(float deltaTime) override {
    // Uses an index and reads the count anew, because ResetPos may add dolls through UpdateStat.
    // That can reallocate the vector, which would break a reference or iterator held across the
    // call.
    for (int i = 0; i < Count(dolls_); ++i) {
      Moveprefabs(dolls_[i], deltaTime);
      if ((dolls_[i].age += deltaTime) >= kHangSeconds) ResetPos(i);
    }
    if (Alice.node) MoveAlice(deltaTime);
    if ((hitTimer_ -= deltaTime) > 0) return;
    hitTimer_ += kHitSeconds;
    CheckEnermy();
    CheckAlice();
  }

  /// One step of its swing.
  static void Moveprefabs(Doll& doll, float deltaTime) {
    doll.timer += deltaTime;
    // Runs from 0 to 1 over one half-swing. An angle of 50 degrees means a sweep of 100, which
    // takes one second while swings is 0; at 2 swings the speed is down to three quarters. At 8 it
    // would be zero, so the count must be reset before that, as ResetPos does.
    const float progress = doll.timer * kDegreesPerSecond / (2 * doll.maxAngle) * (1 - kSlowingPerSwing * doll.swings);
    // Maps the progress to an angle: 0 gives one extreme, 0.5 hangs straight down and 1 gives the
    // other extreme. The sign swaps the two for the way back.
    doll.Hang(RotateAround(kDown, doll.maxAngle * (2 * progress - 1) * (doll.moveToLeft ? -1 : 1)));
    if (progress < 1) return;
    doll.swings += doll.moveToLeft;
    doll.timer = 0;
    doll.maxAngle *= kDamping;
    doll.moveToLeft = !doll.moveToLeft;
  }

  void ResetPos(int index) {
    // Must come before the reference to the doll is taken, since it may make dolls_ grow and move.
    UpdateStat();
    Vec2 pivot = StaticFunc::GetMapPos(StaticFunc::GetRandomPos(UserPosition(), 1, item_range));
    pivot.y = std::max<float>(pivot.y, GridCtrl::Instance()->MapLeftDown().y + kLowestPivot);
    Doll& doll = dolls_[index];
    // Keeps only the node and the swing direction. The age, the timer and the swing count go back
    // to zero, and the string takes its length from the current range.
    doll = {{doll.node, pivot, kStringPerRange * item_range}, NewAmplitude(), 0, 0, doll.moveToLeft};
  }

  void ChangeAlicePos() {
    Alice.pivot = UserPosition() + kUp * item_range;
    Alice.node->SetScale(4 * item_range);
  }

  /// A turn a second at first, slowing to a standstill.
  void MoveAlice(float deltaTime) {
    // At an age of 5 seconds she turns at 180 degrees a second. The age is brought back below ten
    // at the end of a step, and her pivot then moves to above the player.
    Alice_angle += deltaTime * 360 * (1 - Alice.age / kHangSeconds);
    Alice.Hang(StaticFunc::GetDir(Alice_angle));
    if ((Alice.age += deltaTime) < kHangSeconds) return;
    Alice.age -= kHangSeconds;
    ChangeAlicePos();
  }

  void CheckEnermy() {
    const DmgInfoPtr record = CreateDmgInfo();
    for (int i = 0; i < Count(dolls_); ++i) Strike(dolls_[i], item_range / 6, record);
  }

  void CheckAlice() {
    if (Alice.node) Strike(Alice, item_range / 4, CreateDmg({.dmgBouns = 3, .knockBouns = 3}));
  }

  void Strike(const Puppet& puppet, float radius, const DmgInfoPtr& record) const {
    const Vec2 place = puppet.node->Position();
    HitCircle(place, radius, record);
    if (!mgr->Summon_ClearProj) return;
    // Gives room for 25 shots in each call. The search radius is 1, whatever the radius of the
    // blow.
    std::array<Collider*, 25> buffer;
    for (const Collider* shot : StaticFunc::GetEProjs(place, 1, buffer)) shot->node->Get<Entity>()->Die();
  }

  std::vector<Doll> dolls_;
  Puppet Alice;
  float Alice_angle = 0;
  float hitTimer_ = kHitSeconds;
};
REGISTER_CLASS(Item_aliceDoll_script);

}  // namespace
