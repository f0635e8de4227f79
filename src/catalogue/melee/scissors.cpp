#include "core/sprite_animator.h"
#include "engine/audio/audio_source.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kScissorsParts("Item_scissors", {""});

/// Snips three times at one narrow spot, and then cuts a little deeper. At the top level the cut often crits.
class Item_scissors_script final : public Rouge_Item {
  static constexpr std::array kSnipFrames{2, 5, 8};
  static constexpr int kCutFrame = 13;
  static constexpr int kLastFrame = 15;
  /// In ranges.
  static constexpr Vec2 kBite{0.25f, 0.5f};

  static constexpr float kSnipStrength = 0.34f;
  static constexpr float kCutStrength = 1.5f;
  static constexpr DmgBonus kCut{.dmgBouns = 1.5f};
  static constexpr DmgBonus kTopCut{.dmgBouns = 1.5f, .critChance = 50, .critDmgBouns = 1};

  void OnAdd() override {
    Rouge_Item::OnAdd();
    scissors = GetComponent<Spirate_player>();
    audio = scissors->node->Get<AudioSource>();
  }

  void IntervalAction() override {
    dir_ = AutoDir(UserPosition(), item_range);
    scissors->node->SetActive(false);
    StaticFunc::Changefoward(scissors->node, dir_, 90);
    scissors->Play(UserPosition() + dir_ * item_range, item_range);
    PlaySound(0.75f);

    const DmgInfoPtr snip = Scaled(CreateDmgInfo(), kSnipStrength);
    for (const int frame : kSnipFrames) scissors->AddFrameEvent(frame, {this, [this, snip] { Bite(1.f / 3, snip); }});
    scissors->AddFrameEvent(
        kCutFrame, {this, [this] { Bite(0.5f, Scaled(CreateDmgInfo(IsMaxLevel() ? kTopCut : kCut), kCutStrength)); }});
    scissors->AddFrameEvent(kLastFrame, {this, [this] { scissors->node->SetActive(false); }});
  }

  /// `depth` is in ranges beyond the hinge.
  void Bite(float depth, const DmgInfoPtr& record) {
    const Vec2 center = scissors->node->Position() + dir_ * (depth * item_range);
    record->dmg_knockDir = dir_;
    for (Entity* enemy : EnemiesInBox(center, kBite * item_range, StaticFunc::GetAngle(kUp, dir_))) {
      // A boss leaves its reduced damage in the record.
      record->ResetDmgInfo();
      Hit(enemy, record);
    }
  }

  Spirate_player* scissors = nullptr;
  Vec2 dir_ = kZero;
};

}  // namespace

REGISTER_CLASS(Item_scissors_script);
