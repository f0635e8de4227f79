/*
 * Runs the character select on a small set of made-up heroes, classes and maps, and checks what
 * its choices do to the run, the save and the texts shown. Open puts the content and the save in
 * place, boots the game and opens the screen. The tests then click nodes by path and read the
 * game's state, the pages named for decoding or the text at a path.
 */
#include "game/select/character_select.h"

#include "combat/model/base_stat.h"
#include "combat/model/stat_config.h"
#include "engine/platform/preferences.h"
#include "engine/ui/pages_ahead.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "game/registry/stat_names.h"
#include "game/select/run_choice.h"
#include "support/game_test.h"

namespace {

/// A free character, one for sale, and three maps. The names are the shipped pictures'.
class CharacterSelect : public GameTest {
 protected:
  // The save is stored before Boot, so the game starts with the one that the test passes in.
  void Open(const std::string& save = "{}") {
    AddContent(Table::ScriptableObjects, R"(
      version_sc:
        class: VersionScobj
        maxSlot: 15
        AddPlayers: [Player_Wren, Player_Hob]
        AddMaps: [zombie, slime, bat]
        AddMapsName: [一, 二, 三]
        AddMapsNameEn: [One, Two, Three]
      Player_Wren_sc:
        {class: BaseStatScobj, Stat_ID: Player_Wren, UnLockCoin: 0, Stat_PrefabPath: [green, red],
         Stats: {stat_attack: 10, stat_armor: 4, stat_luck: 1}}
      Player_Hob_sc: {class: BaseStatScobj, Stat_ID: Player_Hob, UnLockCoin: 500, Stat_PrefabPath: [brown]}
      Class_Archer_sc: {class: BaseStatScobj}
      Class_Magician_sc: {class: BaseStatScobj}
      Class_Assassin_sc: {class: BaseStatScobj}
      Class_Summoner_sc: {class: BaseStatScobj}
      Class_Warrior_sc:
        {class: BaseStatScobj, item_on_game_start: [Item_knife], Stats: {stat_attack: 3, stat_armor: -2},
         UpCardName: [Melee], UpCardValues: [0.25]}
    )");
    AddContent(Table::GameObjects, R"(
      green: {SpriteRenderer: {sprite: hero_wren}}
      red: {SpriteRenderer: {sprite: hero_wren_alt}}
      brown: {SpriteRenderer: {sprite: hero_hob}}
    )");
    // The map bat is listed but has no scene here: its tile can be clicked, but it cannot be
    // played.
    AddContent(Table::Scenes, "{zombie: {}, slime: {}}");
    Preferences::Current().SetText("SaveFile", save);
    Boot();
    OpenCharacterSelect();
  }
};

TEST_F(CharacterSelect, EveryChoiceReachesTheRunOnceHoweverOftenPlayIsPressed) {
  Open();
  Click("Skins/red");
  EXPECT_EQ(NamedPages("hero"), std::vector<std::string>{"hero_wren_alt"})
      << "the run holds the chosen skin's frames, and not the page of every hero's still picture";
  Click("Classes/Warrior");
  Click("Maps/slime");
  Click("NoBarriers");
  Choose("Difficulty", 4);
  Click("MapPanel/Play");
  // A second start while the first is under way. If it counted the class again, the attack checked
  // below would be 6 instead of 3.
  Scene::Current().FindFirst<CharacterSelectCtrl>()->PlayGame();
  EXPECT_EQ(NamedPages("hero"), (std::vector<std::string>{"hero_wren_alt", "item_knife"}))
      << "the run opens with the class weapon drawn, whose looks are decoded with the hero's";
  ASSERT_TRUE(WaitForNextScene());

  EXPECT_EQ(Scene::Current().SceneName(), "slime");
  EXPECT_EQ(Game().playerID, "Player_Wren");
  EXPECT_EQ(Game().prefabPath, "red");
  EXPECT_EQ(Game().fightStyle, 1);
  EXPECT_EQ(Game().startItems, std::vector<std::string>{"Item_knife"});
  EXPECT_TRUE(Game().NoBarrierMode);
  EXPECT_EQ(Game().GameDiffyculty, 4);
  EXPECT_EQ(SettingMgr::Instance().DiffycultBouns(), 1.5f);
  EXPECT_EQ(Game().powerUpStat->GetStatValue(StatName::stat_attack), 3);
  EXPECT_EQ(Game().powerUpStat->UpCardValues.Get(DamageType::Melee), 0.25f);

  // Coming back to the select must clear the class's bonuses, or they would pile up from run to
  // run.
  LoadScene("CharacterSelect");
  Frames(1);
  EXPECT_EQ(Game().powerUpStat->GetStatValue(StatName::stat_attack), 0) << "the last run's class is still counted";
}

TEST_F(CharacterSelect, TheHeroThatItOpensOnIsNamedBeforeItOpens) {
  Open();
  Click("Skins/red");
  // Called while the red skin is chosen, yet it must name the first skin, with which the screen
  // opens.
  NameOpeningHero();
  // Copied before the scene loads, so it holds what was named ahead and not what the screen itself
  // asks for.
  const std::vector<std::string> ahead = NamedPages("hero");
  LoadScene("CharacterSelect");
  Frames(1);
  EXPECT_EQ(ahead, std::vector<std::string>{"hero_wren"});
  EXPECT_EQ(NamedPages("hero"), ahead) << "the select opens on a hero whose pages were not decoded ahead";
}

TEST_F(CharacterSelect, TheStatsShowTheSumAndTheShareOfTheClass) {
  Open();
  Click("Classes/Warrior");
  // The hero's 10 and the class's 3 make 13, with the share in green. Armor is 4 less 2, with the
  // share in red, and luck has no share, so it gets no brackets.
  EXPECT_EQ(TextAt("Stats/Attack/Value"), "13<color=#00FF00>(+3)</color>");
  EXPECT_EQ(TextAt("Stats/Armor/Value"), "2<color=#FF0000>(-2)</color>");
  EXPECT_EQ(TextAt("Stats/Luck/Value"), "1");
}

TEST_F(CharacterSelect, PlayBuysALockedCharacterForItsFullPriceAndOnlyThenStarts) {
  // One coin short of Player_Hob's price of 500.
  Open(R"({"Coin":499})");
  SaveDataManager& save = SaveDataManager::Instance();
  // A skin of the first hero, chosen so that the end of the test can show that it does not stay
  // with the second.
  Click("Skins/red");
  Click("Characters/Player_Hob");
  Click("MapPanel/Play");
  EXPECT_EQ(TextAt("Play/Words"), "<color=#FF0000>499/500</color>");

  save.AddCoin(1);
  // This press only buys: it takes the full price and stores the unlock, and no scene starts to
  // load. It takes one more press to play.
  Click("MapPanel/Play");
  EXPECT_EQ(save.Coin(), 0);
  EXPECT_EQ(save.GetSaveData().UnlockCharacters, std::vector<std::string>{"Player_Hob"});
  EXPECT_FALSE(Scene::Current().Loading());

  Click("MapPanel/Play");
  EXPECT_TRUE(WaitForNextScene());
  EXPECT_EQ(Game().prefabPath, "brown");
}

TEST_F(CharacterSelect, TheClassTextIsItsNameDescriptionAndBonusesLineByLine) {
  Open();
  Click("Classes/Warrior");
  const BaseStatScobj& warrior = *NeedConfig<BaseStatScobj>("Class_Warrior_sc");
  // The expected text is put together from the same config and names, so it holds in any language.
  // The 0.25 is shown as a percentage with one decimal, and two spaces follow each bonus.
  EXPECT_EQ(TextAt("ClassPanel/Description/Content"), warrior.GetPlayerName() + "\n" + warrior.GetPlayerDes() + "\n" +
                                                          StatNameDic::GetCardName(DamageType::Melee) + " +25.0%  ");
}

TEST_F(CharacterSelect, TwoMapsAreOpenAtFirstAndAWinOpensTheNext) {
  Open();
  EXPECT_TRUE(Reachable("Maps/slime"));
  EXPECT_EQ(NodeAt("Maps").ChildCount(), 2) << "no tile stands for a map that is still closed";

  // The win is written straight to the save without a run being played, and the screen is then
  // left and opened again to show it.
  SaveDataManager::Instance().AddPlayerResult("Player_Wren", true);
  Click("Back");
  ASSERT_TRUE(WaitForNextScene());
  OpenCharacterSelect();
  Click("Maps/bat");
  // The third entry of AddMapsName, which lines up by position with bat in AddMaps.
  EXPECT_EQ(TextAt("MapName"), "三");
}

}  // namespace
