/*
 * Shows one card of the offer and plays its movements. Deal must come first, because Refresh reads
 * the item that Deal stores. Sell only animates and leaves the node for its caller to destroy,
 * while FlipAway destroys the node when its sequence ends.
 */
#include "items/shop/shop_card.h"

#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "items/item/item.h"

namespace {

constexpr float kDealSeconds = 0.1f;
constexpr float kQuarterTurnSeconds = 0.15f;
constexpr float kSellSeconds = 0.25f;

}  // namespace

void ShopCard::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(face, selection, icon, glow, level, title, description, price, type);
  FIELDS(newItemColor, levelUpColor, typeColors);
}

void ShopCard::Deal(Rouge_Item* prototype) {
  item = prototype;
  icon->sprite = GameMgr::GetItemIcon(item->GetItemID());
  type->color = typeColors[item->itemScobj->item_dmg_tag];
  // Only the hue comes from the tag; the glow keeps its own transparency.
  glow->color = type->color.WithAlpha(glow->color.a);
  Refresh();
  // A width of zero shows the card edge-on, so widening it looks like the end of a turn.
  node->SetScale({0, 1});
  TweenScaleX(node, 1, kDealSeconds).RealTime();
}

void ShopCard::Refresh() const {
  const int owned = GameMgr::Instance().GetItemLevel(item->GetItemID());
  level->Set(Format("Lv{0}", owned));
  title->Set(item->GetItemName());
  type->Set(item->GetCardType());
  description->Set(item->GetItemDes(owned));
  // Level 0 means that the player does not own the item yet.
  description->color = owned > 0 ? levelUpColor : newItemColor;
  price->Set(std::to_string(item->GetRequirePoint()));
}

void ShopCard::SetSelected(bool selected) const { selection->SetActive(selected); }

void ShopCard::Sell() const {
  Sequence(this)
      .Append(TweenScale(node, 1.25f, kSellSeconds))
      .Append(TweenFade(node->Get<FadeGroup>(), 0, kSellSeconds))
      .RealTime();
}

void ShopCard::FlipAway() const {
  // The cards further along lose their faces a little later, while they turn their backs.
  constexpr float kFaceHiddenAt = 0.2f, kLaterPerCard = 0.02f;
  SetSelected(false);
  // The turn lasts 0.45 s. The card at sibling index 3 hides its face at 0.2 + 3 * 0.02 = 0.26 s,
  // within the second quarter turn.
  Sequence(this)
      .Append(TweenScaleX(node, 0, kQuarterTurnSeconds))
      .Append(TweenScaleX(node, -1, kQuarterTurnSeconds))
      .Append(TweenScaleX(node, 0, kQuarterTurnSeconds))
      .CallAt(kFaceHiddenAt + kLaterPerCard * node->SiblingIndex(), {this, [this] { face->node->SetActive(false); }})
      .RealTime()
      .Then({this, [this] { Destroy(node); }});
}

REGISTER_CLASS(ShopCard);
