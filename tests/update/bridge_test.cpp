/*
 * Runs the separately loaded update module against the game and checks its effects in the shop,
 * the player's stats and the HUD. StartWithUpdateCode loads the library, fills the asset tables
 * from the configs below, sets the list of consumables to register and only then starts the run.
 * The tests act through the items or the module's own player and read the outcome from the game's
 * side, so expected numbers must change together with the configs.
 */
#include "core/asset_tables.h"
#include "engine/platform/shared_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bridge/hot_consumable.h"
#include "game/bridge/update_code.h"
#include "game/hud/player_info.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"
#include "support/run_test.h"
#include "update/player.h"

namespace {

namespace Hot = HotUpdate::Player;

// ID and value lists pair up by position, and a stat ID counts from zero into the name lists:
// AddStatID 1 with AddStatValue 3 reads as Attack +3.
constexpr const char* kConfigs = R"(
HotStatName_sc:
  class: HotConfig
  values:
    ChineseNames: [生命, 攻击, 护甲]
    EnglishNames: [Health, Attack, Armour]
    ChineseNames2: [伤害]
    EnglishNames2: [Damage]
    ChineseNames3: [敌人强度]
    EnglishNames3: [Enemy power]
HotConsumable_bread_sc:
  class: HotConfig
  values:
    {ItemID: HotConsumable_bread, ItemName: 面包, ItemName_en: Bread, ItemDes: 刚出炉, ItemDes_en: Still warm,
     CardType: 食物, CardTypeEn: Food, RequirePt: 2, ItemWeight: 7, MaxBuyCont: 2,
     AddBaseStat: true, AddStatID: [1, 99], AddStatValue: [3, 1], SpecialStatID: [0], SpecialStatValue: [-0.125],
     CardStatID: [激光, 月光], CardStatValue: [0.1, 0.2]}
HotConsumable_sandWich_sc:
  class: HotConfig
  values:
    {ItemID: HotConsumable_sandWich, MaxBuyCont: 9, IsQuickUse: true, GainCount: 2, Duration: 1, ReUseDuration: 0.5,
     RecoverHp: true, RecoverHpBous: 0.25, MinRecoverHp: 5,
     AddTempStat: true, TmpAddStatID: [2], TmpAddStatValue: [4], TmpExtraStatID: [0], TmpExtraStatValue: [0.5]}
)";

const std::string kBread = "HotConsumable_bread", kSandwich = "HotConsumable_sandWich";

class Bridge : public Run {
 protected:
  // Starts nothing, because the consumables to register differ between tests and are set before
  // Start.
  void SetUp() override {}

  void StartWithUpdateCode(std::vector<std::string> listed = {kBread, kSandwich}) {
    const auto library = SharedLibrary::Load(AssetFolder().parent_path() / "HotUpdate.so");
    ABManager::HotDlls()[UpdateCode::kName] = std::make_shared<SharedLibrary>(library.value());

    AddContent(Table::ScriptableObjects, kConfigs);
    HotABManager::AssetTable<Config> configs;
    HotABManager::AssetTable<const Sprite> sprites;
    for (const std::string& id : {kBread, kSandwich, std::string("HotStatName")}) {
      configs[id + "_sc"] = NeedConfig<Config>(id + "_sc");
      sprites["Icon_" + id] = NeedSprite("Icon_Item_sandwich");
    }
    HotABManager::Init(configs, sprites, {});
    Registry().AddHotConsumables = std::move(listed);
    Start({});
  }

  static VersionScobj& Registry() { return *NeedConfig<VersionScobj>("version_sc"); }
  static Hot_Consumable& Item(const std::string& id) { return *Game().hotConsumablesDic.Get(id); }
  static void Use(const std::string& id) { EXPECT_TRUE(Item(id).obj.Bind<bool()>("CheckUseItem")()); }
  static bool InShop(const std::string& id) { return StoreMgr::Instance()->rougeItems.Contains(id); }
  static Node& Tiles() { return *PlayerInfoMgr::Instance()->PlayerExtraStats; }

  /// Calls the update code's own player.
  template <class Result = void, class... Arguments>
  static Result Facade(const char* operation, Arguments... arguments) {
    // The signature handed to Bind is built from the arguments' own types, so 0.1f asks for a
    // float parameter where 0.1 would ask for a double.
    return UpdateCode::Bind<Result(Arguments...)>("Player", operation)(arguments...);
  }
};

TEST_F(Bridge, NothingIsRegisteredWithoutTheModuleOrAfterAnUnknownClass) {
  Registry().AddHotConsumables = {kBread};
  Start({});
  EXPECT_FALSE(InShop(kBread));

  Restart();
  // Registration follows the list and ends at the class it cannot find: bread comes before the
  // unknown soup and reaches the shop, the sandwich comes after it and does not.
  StartWithUpdateCode({kBread, "HotConsumable_soup", kSandwich});
  EXPECT_TRUE(InShop(kBread));
  EXPECT_FALSE(InShop(kSandwich));
}

TEST_F(Bridge, TheFacadeReachesWhatThePlayerOffersByNameAndNumber) {
  StartWithUpdateCode();
  Facade("ChangeStat", Hot::Stat::stat_attack, 3);
  Facade("ChangeTempStat", Hot::Stat::stat_attack, 2);
  // The permanent 3 and the temporary 2 add up here, while GetTempStat reports the temporary part
  // alone.
  EXPECT_EQ(Player().Stat(StatName::stat_attack), 5);
  EXPECT_EQ(Facade<int>("GetTempStat", Hot::Stat::stat_attack), 2);
  EXPECT_EQ(Facade<int>("GetStat", Hot::Stat::stat_max_hp), 100);

  const float power = Horde().GetSpecialValue(ExtraStat::DebuffPower);
  Facade("ChangeExtraValue", Hot::ExtraStat::BurnSpeed, 0.1f);
  EXPECT_FLOAT_EQ(Horde().GetSpecialValue(ExtraStat::DebuffPower), power + 0.1f);

  // The player has no operations of the names that these ask for.
  const float grip = Player().Grip();
  Facade("ChanfeSpecialValue", Hot::SpecialValue::Grip, 0.5f);
  EXPECT_EQ(Facade<float>("GetSpecialValue", Hot::SpecialValue::Grip), grip);
  // The outer parentheses keep the comma between the template arguments from splitting the macro's
  // arguments. The string type is spelled out because a bare literal would be deduced as a const
  // char*.
  EXPECT_EQ((Facade<float, const std::string&>("GetCardValue", "激光")), Hot::kMissing);
}

TEST_F(Bridge, AShopCardShowsItInTheCurrentLanguage) {
  StartWithUpdateCode();
  ShopCard& card = *InstantiateResource("UI/ItemCard")->Get<ShopCard>();
  SettingMgr::Instance().SetLanguage(Language::en);
  card.Deal(&Item(kBread));
  EXPECT_EQ(Item(kBread).GetItemName() + Item(kBread).GetCardType(), "BreadFood");
  EXPECT_EQ(Item(kBread).GetRequirePoint(), 2);
  EXPECT_EQ(Item(kBread).GetWeight(), 7);
  // Fractions become percentages, so -0.125 reads -12.5%. Stat 99 lies outside the three names and
  // leaves no text, whereas a card stat without a translation still shows its value, under the
  // name Error.
  EXPECT_EQ(Item(kBread).GetItemDes(0),
            "Still warm\n<color=#FF00FF>The item is limitied to purchase for 2 times</color>\n"
            "Enemy power -12.5% Attack +3   Laser +10.0% Error +20.0% ");

  SettingMgr::Instance().SetLanguage(Language::zh);
  EXPECT_EQ(Item(kBread).GetItemName() + Item(kBread).GetCardType(), "面包食物");
  EXPECT_EQ(Item(kSandwich).GetItemLibraryDes(),
            "<color=#FF00FF>这个道限制购买9次</color>\n立即恢复25.0%的生命，至少为5点\n"
            "获得持续1秒的以下效果，再次购买时增加0.5秒的持续时间\n护甲 +4   伤害 +50.0% ");
}

// Bread has a MaxBuyCont of 2 and adds 3 attack a time, hence 6 after two purchases. The second
// pass expects 6 again, not 12, and bread back in the shop, so neither may carry over into a new
// run.
TEST_F(Bridge, ItsLastPurchaseTakesItOutOfTheShopForThatRun) {
  StartWithUpdateCode();
  for (int run = 0; run < 2; ++run) {
    Item(kBread).OnBuyItem();
    EXPECT_TRUE(InShop(kBread));
    Item(kBread).OnBuyItem();
    EXPECT_FALSE(InShop(kBread));
    EXPECT_EQ(Player().Stat(StatName::stat_attack), 6);
    Start({});
  }
}

TEST_F(Bridge, AUseHealsAndLastsItsTimeAndASecondOneOnlyLengthensIt) {
  StartWithUpdateCode();
  Use(kSandwich);
  Start({});  // leaves it running

  const int tiles = Tiles().ChildCount();
  const float damage = Horde().GetSpecialValue(ExtraStat::DamageBouns);
  Player().SetHp(10);
  Use(kSandwich);
  Use(kSandwich);
  // One heal of 25% of 100 health lifts 10 to 35. A second heal would have made it 60.
  EXPECT_EQ(Player().Hp(), 35);

  // The first use lasts 1 second and the second adds 0.5, so 0.2 of the 1.5 seconds remain after
  // 1.3.
  Wait(1.3f);
  EXPECT_EQ(Player().Stat(StatName::stat_armor), 4);
  EXPECT_FLOAT_EQ(Horde().GetSpecialValue(ExtraStat::DamageBouns), damage + 0.5f);
  // An assertion that ends the test, since the lines below reach into the new tile, which comes
  // last at index `tiles`.
  ASSERT_EQ(Tiles().ChildCount(), tiles + 1);
  EXPECT_EQ(Tiles().Child(tiles)->ChildAs<Image>(0)->sprite, FindSprite("Icon_Item_sandwich"));
  EXPECT_EQ(Tiles().Child(tiles)->ChildAs<Text>(2)->Value(), "0.2");

  // This makes 1.6 seconds in all, past the end at 1.5.
  Wait(0.3f);
  EXPECT_EQ(Player().Stat(StatName::stat_armor), 0);
  EXPECT_FLOAT_EQ(Horde().GetSpecialValue(ExtraStat::DamageBouns), damage);
  EXPECT_EQ(Tiles().ChildCount(), tiles);
}

}  // namespace
