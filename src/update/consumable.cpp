/*
 * Carries one consumable from its config to its end. `OnInit` builds both descriptions and hands
 * the game its operations; a purchase gives the permanent block and may add a quick-use entry,
 * whose uses come back through `CheckUseItem`. A timed use enters itself in the table of running
 * consumables, which tells a first use from a repeated one, and `OnUpdate` counts down until
 * `OnEnd` takes the temporary block back.
 */
#include "update/consumable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "update/item_manager.h"

namespace HotUpdate {
namespace {

// The children of a tile.
constexpr int kIcon = 0, kShade = 1, kCountdown = 2;

float ItemPower() { return Player::GetExtraValue(Player::ExtraStat::ItemPower); }

// Only the plain stats have a separate temporary operation, chosen by `changeStat`. The other
// three lists change the same values either way, so a temporary block is undone with a `sign` of
// -1 and the very same amounts.
void Apply(const StatChanges& changes, void (*changeStat)(Player::Stat, int), int sign = 1) {
  for (const auto& [stat, value] : changes.stats) changeStat(stat, sign * value);
  for (const auto& [stat, value] : changes.extraStats) Player::ChangeExtraValue(stat, sign * value);
  for (const auto& [special, value] : changes.specialValues) Player::ChanfeSpecialValue(special, sign * value);
  for (const auto& [card, value] : changes.cardValues) Player::ChangeCardValue(card, sign * value);
}

/// Halves go away from zero, as in the game's own texts.
std::string OneDecimal(float value) { return fmt::format("{:.1f}", std::round(value * 10) / 10 + 0.f); }

std::string Listed(const StatChanges& changes, const HotStatName& names, bool chinese) {
  std::string text;
  const auto addShare = [&text](const std::string& name, float value) {
    text += fmt::format("{} {}{}% ", name, value > 0 ? "+" : "", OneDecimal(value * 100));
  };
  for (const auto& [special, value] : changes.specialValues) addShare(names.GetOtherName(special, chinese), value);
  for (const auto& [stat, value] : changes.stats) {
    text += fmt::format("{} {}{}   ", names.GetStatName(stat, chinese), value > 0 ? "+" : "", value);
  }
  for (const auto& [card, value] : changes.cardValues) addShare(names.GetCardName(card, chinese), value);
  for (const auto& [stat, value] : changes.extraStats) addShare(names.GetExtraStatName(stat, chinese), value);
  return text;
}

std::string Described(const HotConsumable_sc& sc, const HotStatName& names, bool chinese) {
  std::string text;
  const auto addLine = [&](const char* zh, const char* en, const auto&... values) {
    text += fmt::format(fmt::runtime(chinese ? zh : en), values...) + "\n";
  };
  // Both texts are passed, and each language's format picks its own by number. As arguments, they
  // may contain braces.
  if (!sc.ItemDes.empty()) addLine("{0}", "{1}", sc.ItemDes, sc.ItemDes_en);
  addLine("<color=#FF00FF>这个道限制购买{0}次</color>",
          "<color=#FF00FF>The item is limitied to purchase for {0} times</color>", sc.MaxBuyCont);
  if (sc.RecoverHp) {
    addLine("立即恢复{0}%的生命，至少为{1}点", "Recovber {0}% Hp at least for {1}", OneDecimal(sc.RecoverHpBous * 100),
            sc.MinRecoverHp);
  }
  if (sc.AddBaseStat) text += Listed(sc.permanent, names, chinese);
  if (sc.AddTempStat) {
    addLine("获得持续{0}秒的以下效果，再次购买时增加{1}秒的持续时间",
            "Temporarily increases the following attributes for {0}s. Increases the duration by {1}s when use again:",
            sc.Duration, sc.ReUseDuration);
    text += Listed(sc.temporary, names, chinese);
  }
  return text;
}

}  // namespace

Members HotConsumable::OnInit(HotConsumable_sc config, const HotStatName& names) {
  sc = std::move(config);
  SetDes(names);

  // `shared_from_this` throws unless a `shared_ptr` already owns the object, as `New` sees to.
  const std::shared_ptr<HotConsumable> self = shared_from_this();
  Members members;
  members.Set("ItemID", sc.ItemID).Set("ItemName", sc.ItemName).Set("ItemName_En", sc.ItemName_en);
  members.Set("ItemCardType", sc.CardType).Set("ItemCardTypeEn", sc.CardTypeEn);
  members.Set("RequirePt", sc.RequirePt).Set("ItemWeight", sc.ItemWeight);
  members.Offer("OnBuyItem", [self] { self->OnBuyItem(); });
  members.Offer("CheckUseItem", [self] { return self->CheckUseItem(); });
  members.Offer("GetDescription", [self](bool isChinese) { return self->GetDescription(isChinese); });
  return members;
}

void HotConsumable::SetDes(const HotStatName& names) {
  ItemDes = Described(sc, names, true);
  ItemDes_En = Described(sc, names, false);
}

void HotConsumable::OnBuyItem() {
  if (sc.AddBaseStat) Apply(sc.permanent, Player::ChangeStat);
  ItemMgr::BuyItem(sc.ItemID, sc.MaxBuyCont);
  if (!sc.IsQuickUse) return;
  // Spelt out as `std::function<bool()>`, because the receiver must name the exact type to take it
  // out of a `std::any`, and a lambda's own type can't be named.
  const std::function<bool()> use = [self = shared_from_this()] { return self->CheckUseItem(); };
  ItemMgr::AddQuickItem({sc.ItemID, use, sc.GainCount});
}

bool HotConsumable::CheckUseItem() {
  ItemMgr::HasUpdateConsumable(sc.ItemID) ? OnReuseItem() : OnUseItem();
  return true;
}

void HotConsumable::OnUseItem() {
  using enum Player::Stat;
  if (sc.AddTempStat) Apply(sc.temporary, Player::ChangeTempStat);
  if (sc.RecoverHp) {
    // The share is cut to whole points and the minimum isn't scaled by the power: 0.2 of 101 at a
    // power of 1 gives 20, which a minimum of 25 lifts to 25.
    const int share = static_cast<int>(sc.RecoverHpBous * Player::GetBaseStat(stat_max_hp) * ItemPower());
    // Goes through the permanent operation, so `OnEnd` doesn't take the healing back.
    Player::ChangeStat(stat_current_hp, std::max(sc.MinRecoverHp, share));
  }
  // Such an item never enters the table, so each use applies its block anew.
  if (sc.IsTrigger) return;
  sumDuration = duration = sc.Duration * ItemPower();
  tr = ItemMgr::AddItemCD();
  tr.SetSprite(kIcon, "Icon_" + sc.ItemID);
  ItemMgr::AddUpdateItems(sc.ItemID, shared_from_this());
}

// Only time is added, not the block or the healing again. Both sums grow alike so that the fill
// stays a share: 4 of 10 seconds left plus 5 makes 9 of 15, or 0.6.
void HotConsumable::OnReuseItem() {
  const float seconds = sc.ReUseDuration * ItemPower();
  duration += seconds;
  sumDuration += seconds;
}

void HotConsumable::OnUpdate(float deltaTime) {
  if (duration > 0) {
    tr.SetText(kCountdown, OneDecimal(duration));
    tr.SetFill(kShade, duration / sumDuration);
    duration -= deltaTime;
  }
  // Tested after the subtraction, so the tick that uses up the time also ends the effect.
  if (duration <= 0) OnEnd();
}

void HotConsumable::OnEnd() {
  std::exchange(tr, {}).Destroy();
  if (sc.AddTempStat) Apply(sc.temporary, Player::ChangeTempStat, -1);
  ItemMgr::RemoveUpdateItems(sc.ItemID);
}

}  // namespace HotUpdate
