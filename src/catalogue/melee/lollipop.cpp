#include "core/sprite_animator.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kLollipopsParts("Item_lollipops", {""});

/// A slow swing to the side that its owner faces, which flings enemies off the field and heals a point for each.
class Item_lollipops_script final : public Rouge_Item {
  static constexpr int kCommitFrame = 17;
  static constexpr int kHitFrame = 22;
  static constexpr int kLastFrame = 31;
  // Shares of the interval: the wait for the first swing or after a miss, and what the victims take off it.
  static constexpr float kShortWait = 0.25f;
  static constexpr float kRefundPerVictim = 0.01f;
  static constexpr float kMostRefund = 0.34f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    RetryAfter(kShortWait);
    spirate_Player = GetComponent<Spirate_player>();
    spirate_Player->node->SetParent(user->node, Keep::Local);
  }

  void OnUpadate(float deltaTime) override { busy ? FollowFacing() : Rouge_Item::OnUpadate(deltaTime); }

  void IntervalAction() override {
    UpdateStat();
    size = item_range * user->ActuallySize();
    busy = true;
    Node* lollipop = spirate_Player->node;
    lollipop->SetActive(false);
    lollipop->SetScale(item_range);
    FollowFacing();
    lollipop->SetActive(true);
    spirate_Player->AddFrameEvent(kCommitFrame, {this, [this] { busy = false; }});
    spirate_Player->AddFrameEvent(kHitFrame, {this, [this] { Attack(); }});
    spirate_Player->AddFrameEvent(kLastFrame, {this, [lollipop] { lollipop->SetActive(false); }});
  }

  void FollowFacing() {
    const bool left = user->spirate_Player->Flip();
    direction = left ? kLeft : kRight;
    spirate_Player->SetFlip(left);
    spirate_Player->node->SetLocalPosition(direction);
  }

  void Attack() {
    const Vec2 center = spirate_Player->node->Position();
    ShowShockwave(center, size, 0.5f, true);
    const Targets victims = EnemiesInCircle(center, size);
    if (victims.empty()) return RetryAfter(kShortWait);
    RetryAfter(1 - std::min(victims.size() * kRefundPerVictim, kMostRefund));
    for (Entity* victim : victims) victim->OutScreen(direction, this);
    player->HealHp(victims.size(), this);
  }

  Spirate_player* spirate_Player = nullptr;
  /// The radius and the side of this swing.
  float size = 0;
  Vec2 direction = kRight;
};

}  // namespace

REGISTER_CLASS(Item_lollipops_script);
