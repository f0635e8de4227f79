#include "engine/base/files.h"
#include "engine/input/input.h"
#include "items/item/item_script.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

/// Read straight from the file, since the cases are listed before any engine exists.
std::vector<std::string> RegisteredItems() {
  const std::string text = ReadFile(AssetFolder() / "content/scriptableobjects/registry.yaml").value_or("");
  const Data registry = ParseYaml(text, "registry.yaml");
  std::vector<std::string> ids;
  for (const Data& id : registry.Find("version_sc")->Find("AddItems")->items) ids.push_back(id.text);
  return ids;
}

/// A player who cannot die, in a crowd that never thins.
class EveryItem : public Run, public ::testing::WithParamInterface<std::string> {
 protected:
  static constexpr int kEndlessHp = 100'000;

  void Surround() {
    constexpr int kCrowd = 16;
    Player().SetMaxHp(kEndlessHp);
    for (int i = 0; i < kCrowd; ++i) {
      crowd_.push_back(
          &Spawn("Enemy_zombie", {.at = DirectionOf(i * 360.f / kCrowd) * (2.f + i % 4), .hp = kEndlessHp}));
    }
  }

  /// Besides the crowd's bites, it brings all that an item may wait for: a hit, a burn, a kill and a dash.
  void FightOneSecond() {
    Player().SetHp(kEndlessHp / 2);
    Rouge_Enemy& victim = *crowd_[++seconds_ % crowd_.size()];
    Hit(victim, 1);
    victim.AddBuff(&Player(), BuffId::Buff_Burning, 4, 1);
    Kill(Spawn("Enemy_zombie", {.at = Player().Position() + kUp}));
    if (seconds_ % 4 == 0) Player().UseDash(seconds_ % 8 == 0 ? kLeft : kRight, false);
    Game().SetExp(0);
    if (GetParam() == "Item_cristmasSpear") PaceAbout();
    Wait(1);
  }

  /// For an item that works only on the move.
  void PaceAbout() const {
    Input::Send(InputEvent::Release(seconds_ % 2 == 0 ? Key::A : Key::D));
    Input::Send(InputEvent::Press(seconds_ % 2 == 0 ? Key::D : Key::A));
  }

 private:
  std::vector<Rouge_Enemy*> crowd_;
  int seconds_ = 0;
};

void ExpectAFitConfig(const ItemScobj& config) {
  for (const std::string& text :
       {config.item_name, config.item_name_en, config.item_name_zh_tw, config.InGameDes, config.InGameDesEn}) {
    EXPECT_NE(text, "");
  }
  for (const auto& texts : {config.item_All_Des, config.item_All_Des_en, config.item_All_Des_zh_tw}) {
    EXPECT_EQ(Count(texts), config.item_max_level - 1);
  }
  for (const auto& list : {config.ItemWeight, config.itemPoint}) {
    EXPECT_GE(Count(list), config.item_max_level);
    EXPECT_GT(std::ranges::min(list), 0);
  }
  EXPECT_TRUE(std::ranges::is_sorted(config.item_count.values));
}

TEST_P(EveryItem, PlaysAtEveryLevel) {
  constexpr int kSecondsPerLevel = 8;
  // Long enough for what happens only at every tenth attack.
  constexpr int kSecondsAtTheTop = 32;
  const ItemScobj& config = *NeedConfig<ItemScobj>(GetParam() + "_sc");
  ASSERT_EQ(config.item_ID, GetParam());
  ASSERT_TRUE(IsRegisteredClass(GetParam() + "_script"));
  ExpectAFitConfig(config);
  const bool attacks = config.item_basedmg[0] > 0;

  Surround();
  for (int level = 1; level <= config.item_max_level; ++level) {
    const Rouge_Item& item = Give(GetParam(), level);
    ASSERT_EQ(item.item_cur_level, level);
    const int before = item.item_CaseDamage;
    const int least = item.IsMaxLevel() ? kSecondsAtTheTop : kSecondsPerLevel;
    int seconds = 0;
    for (; seconds < least || (attacks && item.item_CaseDamage == before && seconds < kSecondsAtTheTop); ++seconds) {
      // What stays where it was bought may be waiting for the player, whom the crowd has pushed away, to come back.
      if (seconds >= kSecondsPerLevel && item.item_CaseDamage == before) MovePlayer(kZero);
      FightOneSecond();
    }
    EXPECT_TRUE(!attacks || item.item_CaseDamage > before) << "no damage at level " << level;
    RecordProperty("dps" + std::to_string(level), (item.item_CaseDamage - before) / seconds);
  }
  EXPECT_FALSE(StoreMgr::Instance()->rougeItems.Contains(GetParam())) << "still on sale at its top level";

  Raise(Events::GameLost);
  Wait(0.5f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryItem, ::testing::ValuesIn(RegisteredItems()),
                         [](const auto& info) { return info.param; });

}  // namespace
