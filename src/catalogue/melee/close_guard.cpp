/*
 * Strikes enemies close around the owner, with a timed swing in one item and with travelling
 * blades in another. The swing's interval starts an animation and two delayed calls, one that
 * deals the blow and a later one that hides the node. The saw places its blades on each update,
 * and its interval then hits around wherever they are. There item_range is the blade's radius, so
 * sprite size, distance and hit circle all follow from it.
 */
#include "engine/render/particle_system.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kFireHookParts("Item_fireHook", {"_Atk0"});
const ItemParts kSawParts("Item_saw", {""});

const PoolKey kSawSparks{"Partical/Spike/SpikeHitP1"};

/// Sweeps all round its owner, through enemies and their shots. At the top level a lucky swing flings them off the
/// field.
class Item_fireHook_script final : public Rouge_Item {
  static constexpr int kHitMs = 200;
  static constexpr int kSwingMs = 1200;
  static constexpr float kDrawnRange = 2;
  static constexpr int kMostLuck = 33;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    swing_ = AttachPrefab(kZero, 1, "_Atk0");
  }

  void IntervalAction() override {
    UpdateStat();
    PlaySfx(Sfx::Swing);
    // A negative x scale mirrors the swing. Strike flips the flag, so the change shows on the next
    // swing.
    swing_->SetScale(Vec2(backhand_ ? -1 : 1, 1) * (item_range / kDrawnRange));
    swing_->SetRotation(StaticFunc::Euler(AutoDir(UserPosition(), item_range), -180));
    swing_->SetActive(true);
    swing_->Get<ParticleSystem>()->Play();
    BusyFor(kSwingMs);
    After(kSwingMs, [this] { swing_->SetActive(false); });
    After(kHitMs, [this] { Strike(); });
  }

  void Strike() {
    backhand_ = !backhand_;
    const Targets caught = EnemiesAndShotsInCircle(UserPosition(), item_range * user->ActualSize());
    // Luck counts up to 33 and an equal roll passes, so luck 20 wins on rolls up to 20 and luck 90
    // on rolls up to 33. A win skips the damage record altogether.
    if (IsMaxLevel() && std::min(user->Luck(), kMostLuck) >= RandomInt(0, 100)) {
      for (Entity* target : caught) target->OutScreen(AimAt(UserPosition(), target), this);
      return;
    }
    const DmgInfoPtr record = CreateDmgInfo();
    record->dmg_hitpoint = UserPosition();
    HitAll(caught, record);
  }

  Node* swing_ = nullptr;
  bool backhand_ = false;
};

/// A blade that spins ahead of its owner. The top level adds one behind.
class Item_saw_script final : public Rouge_Item {
  /// The blade's radius, which is the range, as a share of its distance.
  static constexpr float kRadiusShare = 0.75f;
  static constexpr float kSpin = 1440;
  static constexpr float kLeastGrowth = 0.05f;
  static constexpr float kSparksLead = 0.5f;
  static constexpr int kMostTargets = 50;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    // Both blades must exist before UpdateStat below, which may rescale them. The scale is twice
    // the range because the range is a radius.
    for (Node*& saw : saws) saw = AttachPrefab(kZero, 2 * item_range);
    saws[1]->SetActive(false);
    UpdateStat();
    Move(0);
  }

  void UpdateStat() override {
    const float preRange = item_range;
    Rouge_Item::UpdateStat();
    item_range *= user->ActualSize();
    if (item_range - preRange < kLeastGrowth) return;
    for (Node* saw : saws) saw->SetScale(2 * item_range);
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    saws[1]->SetActive(IsMaxLevel());
    Move(0);
  }

  void OnUpadate(float deltaTime) override {
    // The blades move first, so whatever the base update sets off finds them in this frame's
    // place.
    Move(deltaTime);
    Rouge_Item::OnUpadate(deltaTime);
  }

  void Move(float deltaTime) {
    for (const auto& [saw, side] : {std::pair{saws[0], 1.f}, std::pair{saws[1], -1.f}}) {
      // A range of 0.9 puts the blade 1.2 away. A side of -1 puts it opposite and reverses its
      // spin.
      saw->SetLocalPosition(MoveDir() * (side * item_range / kRadiusShare));
      saw->Rotate(side * kSpin * deltaTime);
    }
  }

  void IntervalAction() override {
    // One record serves both blades, so its hit point is rewritten before each batch.
    const DmgInfoPtr record = CreateDmgInfo();
    for (const Node* saw : saws) {
      if (!saw->Active()) continue;
      const Targets enemies = EnemiesInCircle(saw->Position(), item_range, kMostTargets);
      if (enemies.empty()) continue;
      PlayEffect(kSawSparks, saw->Position() + MoveDir() * kSparksLead, 1);
      record->dmg_hitpoint = saw->Position();
      HitAll(enemies, record);
    }
  }

  std::array<Node*, 2> saws{};
};

/// It has no attack, so the shop does not offer it.
class Item_whip_script final : public Rouge_Item {};

}  // namespace

REGISTER_CLASS(Item_fireHook_script);
REGISTER_CLASS(Item_saw_script);
REGISTER_CLASS(Item_whip_script);
