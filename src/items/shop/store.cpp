// Opening and closing, and the shop's currencies. The offer is in store_offer.cpp.
#include "items/shop/store.h"

#include "core/audio/audio_manager.h"
#include "core/audio/scene_music.h"
#include "core/events/events.h"
#include "core/scene/map_needs.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "items/shop/attribute_panel.h"
#include "items/shop/owned_items.h"
#include "items/shop/shop_card.h"
#include "player/character/player.h"

namespace {

const MapNeeds kMapNeeds("StoreMgr", {"UIManager", "EnemyCtrl"});

constexpr int kStockDelayMs = 100;
constexpr int kSlotsClearedMs = 300;
constexpr int kFirstOpeningMs = 1000;
constexpr int kSlideMs = 300;
constexpr int kSafeAfterClosingMs = 2000;
constexpr int kStartingRefreshes = 3;
/// Luck is the chance, in percent, that a level brings a second point.
constexpr int kMostLuck = 25;
constexpr float kPointPriceGrowth = 1.25f;
constexpr Color kAffordable{0, 1, 0, 1};
constexpr Color kTooDear{1, 0, 0, 1};

/// Rounded up. The rate is taken in whole ten-thousandths, or 0.3 of 100 coins would come to 31.
int InterestOn(int coins, float rate) { return Ceil(static_cast<double>(Round(rate * 1e4)) * coins / 1e4); }

}  // namespace

void StoreMgr::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(CardContent, PtText1, PtText2, RefreshText, ItemSlotText, CoinText, buyPtText);
  FIELDS(RefreshCardBtn, CloseStoreBtn, BuyPtBtn, playerAPanelCh, ownedItems, music);
}

void StoreMgr::Init() {
  SceneSingleton::Init();
  orignalPos = node->LocalPosition();
  // The pool holds plain pointers, while itemDics owns the prototypes, so a prototype must stay
  // there as long as the pool or a card refers to it.
  for (const auto& [id, prototype] : GameMgr::Instance().itemDics) rougeItems.Add(id, prototype.get());

  Listen(Events::PlayerLevelUp, {this, &StoreMgr::OnPlayerLevelUp});
  Listen(Events::CoinsChanged, {this, &StoreMgr::OnCoinChanged});
  Listen(Events::MinutePassed, {this, &StoreMgr::OnTimePass});
  // The shop's key only closes it.
  Listen(Events::OpenStore, {this, [this] {
                               if (IsInStore) OpenStore();
                             }});
  CloseStoreBtn->clicked.Add({this, &StoreMgr::OpenStore});
  BuyPtBtn->clicked.Add({this, &StoreMgr::BuyPt});
  RefreshCardBtn->clicked.Add({this, [this] { FreshCard(1); }});
  After(kStockDelayMs, {this, &StoreMgr::Stock});
}

void StoreMgr::OnStart() {
  // The pages of an earlier run's offer.
  NameOfferedPages();
  // Until this fires, MayOpenOrClose refuses, and any opening that falls due stays counted in
  // openingsDue_.
  After(kFirstOpeningMs, {this, [this] { CanOpenStore = true; }});
  SetMaxItemSlot(GameMgr::Instance().MaxSlot);
  SetRefreshPoint(kStartingRefreshes);
  SetStorePoint(0);
  ShowPointPrice();
}

void StoreMgr::Stock() {
  AddItem("Item_skillMgr");
  for (const std::string& id : GameMgr::Instance().startItems) AddItem(id);
  AddClassWeights();
  // FreshCard returns at once until this is set, so it has to come before the first deal. The
  // price of 0 makes that deal free.
  stocked_ = true;
  FreshCard(0);
  // What the run starts with takes no slot.
  AfterReal(kSlotsClearedMs, {this, [this] { SetCurrentItemSlot(0); }});
}

// Without a player nothing happens at all. Otherwise the pages are kept first, before the item is
// handed over and the listeners hear of it.
void StoreMgr::AddItem(const std::string& id) {
  Rouge_Player* player = GameMgr::Instance().player;
  if (!player) return;
  KeepPagesOf(id);
  player->m_item_mgr->AddItem(id);
  Raise(Events::StoreAddedItem, id);
  playerAPanelCh->RefreshPlayerInfo();
}

void StoreMgr::Animate(int milliseconds, Handler<> then) {
  // A counter, not a flag, because animations can overlap: the shop takes input again only when
  // the last one has ended.
  ++animations_;
  AfterReal(milliseconds, {this, [this, then] {
                             // The count drops before `then` runs, so `then` does not find the
                             // shop busy because of its own animation.
                             --animations_;
                             then();
                           }});
}

void StoreMgr::OnTimePass(int minute) {
  // Minute 3 counts only if GameTime is already above 180. The opening is counted here and carried
  // out by OnFrame, so it is not lost when the shop may not open just now.
  if (opensEachMinute && 60 * minute < EnemyCtrl::Instance()->GameTime) ++openingsDue_;
}

void StoreMgr::OnFrame() {
  // At most one opening is used up per frame, and none while the shop is open. With two due, the
  // second follows once the player has closed the first and the closing animation is over.
  if (openingsDue_ == 0 || IsInStore || !MayOpenOrClose()) return;
  --openingsDue_;
  Open();
}

bool StoreMgr::MayOpenOrClose() const { return CanOpenStore && !isAnim() && UIManager::Instance()->MayOpen(*this); }

void StoreMgr::OpenStore() {
  if (MayOpenOrClose()) IsInStore ? Close() : Open();
}

void StoreMgr::Open() {
  IsInStore = true;
  // Each opening brings one free refresh and one point, whether or not the last ones were used.
  SetRefreshPoint(refreshPoint + 1);
  ChangePt(1);
  // A chest may have changed levels, and with them prices, since the offer was dealt.
  for (ShopCard* card : Cards) {
    if (card) card->Refresh();
  }
  ownedItems->Refresh();
  playerAPanelCh->RefreshPlayerInfo();
  ShowPointPrice();

  UIManager::Instance()->SetCurrentPanel(ClassName());
  // Game time stops here, so the slide and the animation timer must run in real time or they would
  // never end.
  SettingMgr::Instance().SetTimeScale(0);
  if (music) music->OnOpenStore();
  TweenLocalMove(node, kZero, kSlideMs / 1000.f).RealTime();
  Animate(kSlideMs);
}

void StoreMgr::Close() {
  IsInStore = false;
  ownedItems->HideTip();
  SettingMgr::Instance().ResumeTimeScale();
  // The game runs again from the line above, while the panel is still sliding away, so the player
  // is protected from the start of the slide.
  if (Rouge_Player* player = GameMgr::Instance().player) player->MakeInvulnerable(kSafeAfterClosingMs);
  if (music) music->OnOpenStore();
  TweenLocalMove(node, orignalPos, kSlideMs / 1000.f).RealTime();
  // The order matters: listeners to StoreClosed find the interest already paid, and the shop
  // remains the current panel until they have been told.
  Animate(kSlideMs, {this, [this] {
                       PayInterest();
                       Raise(Events::StoreClosed);
                       UIManager::Instance()->SetCurrentPanel({});
                     }});
}

// With 100 coins, a rate of 0.3, minute 5 and 2 unspent points, it pays 30 + 2 * 20 = 70. With 50
// coins the sum would be 15 + 40 = 55, but the cap holds it to 50. The payment thus at most
// doubles the coins, and a player with none gets nothing, however many points are left.
void StoreMgr::PayInterest() const {
  GameMgr& game = GameMgr::Instance();
  const int coins = game.GetTempCopper();
  const int perUnspentPoint = 2 * UIManager::Instance()->curminute + 10;
  const int interest = InterestOn(coins, EnemyCtrl::Instance()->GoldIncreasePerMinute);
  game.ChangeTempCopper(std::min(coins, SaturatingAdd(interest, perUnspentPoint * storePoint)));
}

void StoreMgr::OnPlayerLevelUp() {
  const Rouge_Player* player = GameMgr::Instance().player;
  const int luck = player ? std::min(player->Luck(), kMostLuck) : 0;
  // A lucky level brings two points and a free refresh in all, any other level one point. Luck of
  // 40 counts as 25, and without luck there is no roll.
  if (luck > 0 && RandomInt(0, 100) < luck) {
    ChangePt(1);
    SetRefreshPoint(refreshPoint + 1);
  }
  ChangePt(1);
}

void StoreMgr::BuyPt() {
  GameMgr& game = GameMgr::Instance();
  if (game.GetTempCopper() < BuyPtCoin) return PlaySfx(Sfx::Error);
  game.ChangeTempCopper(-BuyPtCoin);
  ChangePt(1);
  SetRefreshPoint(refreshPoint + 1);
  // The price rises only after it has been charged: the first purchase costs 40 and the next one
  // 50. The label has to be written again after this line to show the new price.
  BuyPtCoin = Cut(BuyPtCoin * kPointPriceGrowth);
  ShowPointPrice();
  PlaySfx(Sfx::Success);
}

void StoreMgr::SetStorePoint(int value) {
  // This compares with the old value, so it must come before the assignment. Going from 5 to 3
  // adds 2 to the points spent, and going from 3 to 5 adds nothing.
  costPt += std::max(0, storePoint - value);
  storePoint = value;
  for (Text* label : {PtText1, PtText2}) label->Set(Format("PT:{0}", value));
}

void StoreMgr::SetRefreshPoint(int value) {
  refreshPoint = value;
  // With no free refresh left, the label shows the point that FreshCard takes instead.
  RefreshText->Set(value > 0 ? Format("x{0}", value) : "-1PT");
}

void StoreMgr::SetCurrentItemSlot(int value) {
  curItemSlot = value;
  ShowSlots();
}

void StoreMgr::SetMaxItemSlot(int value) {
  maxItemSlot = value;
  ShowSlots();
}

void StoreMgr::ShowSlots() const {
  ItemSlotText->Set(Format(Localized("道具栏：{0}/{1}", "Slot：{0}/{1}"), curItemSlot, maxItemSlot));
}

void StoreMgr::OnCoinChanged(int coins) {
  CoinText->Set(std::to_string(coins));
  // While the shop is closed this label may go stale, as Open writes it afresh.
  if (IsInStore) ShowPointPrice();
}

void StoreMgr::ShowPointPrice() const {
  const int coins = GameMgr::Instance().GetTempCopper();
  buyPtText->Set(Format("{0}/{1}", coins, BuyPtCoin));
  // Having exactly the price counts as affordable, just as in BuyPt.
  buyPtText->color = coins < BuyPtCoin ? kTooDear : kAffordable;
}

REGISTER_CLASS(StoreMgr);
