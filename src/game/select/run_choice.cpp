/*
 * Looks up what classes and characters bring to a run, writes the player's choice into `GameMgr`,
 * and keeps the "hero" page list in step with the figure in view. `ResetRunBonuses` has to run
 * before `RunChoice::Commit`, which adds the class's bonuses to the shared `powerUpStat` and does
 * not replace what is there. The page functions take a figure either from a live body's sprite or,
 * when there is no body yet, from the skin's template data.
 */
#include "game/select/run_choice.h"

#include <algorithm>
#include <iterator>

#include "combat/model/base_stat.h"
#include "combat/model/stat_config.h"
#include "engine/assets/content.h"
#include "engine/assets/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/pages_ahead.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "items/item/item_config.h"

namespace {

constexpr int kFirstMapScene = 2;
// The position is the class index, so 3 finds "Class_Assassin_sc". Raising `kClassCount` without
// adding a name here would leave a null entry.
constexpr std::array<const char*, kClassCount> kClassConfigs{"Class_Archer_sc", "Class_Warrior_sc", "Class_Magician_sc",
                                                             "Class_Assassin_sc", "Class_Summoner_sc"};

// Names and values are parallel lists, so each needs a value at the same index as its name.
// Everything is added, never set: a second call would count the class twice.
void AddClassBonuses(const BaseStatScobj& style, BaseStat& bonuses) {
  bonuses.AddBaseStatValue(style.Stats);
  bonuses.AddPowerUpStatValue(style.Stats_up_perLevel);
  for (int i = 0; i < Count(style.UpExtraNames); ++i) {
    bonuses.AddUpExtraValues(style.UpExtraNames[i], style.UpExtraValues[i]);
  }
  for (int i = 0; i < Count(style.UpCardName); ++i) bonuses.AddUpCardValue(style.UpCardName[i], style.UpCardValues[i]);
}

/// The pages of the frames of the figure that the skin's template draws.
std::vector<std::string> PagesOfSkin(const std::string& skin) {
  // Reads the template's data without making a node. A missing template, renderer or sprite field
  // gives an empty list.
  const Template* body = FindTemplate(skin);
  const Data* renderer = body ? body->data.Find("SpriteRenderer") : nullptr;
  const Data* sprite = renderer ? renderer->Find("sprite") : nullptr;
  return sprite ? PagesOfFigure(FigureOf(sprite->text)) : std::vector<std::string>{};
}

/// Adds the pages that the items that a run opens with may draw.
void AddPagesOfStartItems(std::vector<std::string>& pages) {
  for (const std::string& id : GameMgr::Instance().startItems) {
    if (const auto* item = FindConfig<ItemScobj>(id + "_sc")) {
      std::ranges::copy(item->pagesAhead, std::back_inserter(pages));
    }
  }
}

}  // namespace

// The index must be from 0 to 4, as it is not checked. If the config is missing, callers get a
// default one that lives as long as the program, so they can keep the reference and need no null
// check.
const BaseStatScobj& ClassConfig(int classIndex) {
  static const BaseStatScobj kMissing{};
  const BaseStatScobj* config = NeedConfig<BaseStatScobj>(kClassConfigs[classIndex]);
  return config ? *config : kMissing;
}

// Only the first of the class's starting items counts as its weapon.
std::string ClassWeapon(int classIndex) {
  const std::vector<std::string>& items = ClassConfig(classIndex).item_on_game_start;
  return items.empty() ? std::string() : items.front();
}

bool CheckHasUnLockCharacter(const BaseStatScobj& character) {
  return character.UnLockCoin <= 0 || SaveDataManager::Instance().UnLockCharacter.contains(character.Stat_ID);
}

void ResetRunBonuses() {
  GameMgr& game = GameMgr::Instance();
  // The new object goes in before the loop, so that the permanent upgrades are added to it and not
  // to the stats of the last run.
  game.powerUpStat = std::make_shared<BaseStat>();
  for (const PowerUps& upgrade : game.powerUps) upgrade.OnEnterSelectPage();
}

void ShowHero(Node& body) {
  const SpriteRenderer* renderer = body.Get<SpriteRenderer>();
  if (renderer && renderer->GetSprite()) NamePages("hero", PagesOfFigure(FigureOf(renderer->GetSprite()->name)));
}

void ShowRunHero(Node& body) {
  const SpriteRenderer* renderer = body.Get<SpriteRenderer>();
  if (!renderer || !renderer->GetSprite()) return;
  std::vector<std::string> pages = PagesOfFigure(FigureOf(renderer->GetSprite()->name));
  AddPagesOfStartItems(pages);
  NamePages("hero", std::move(pages));
}

// With no characters, or a first one without skins, the "hero" list stays as it was.
void NameOpeningHero() {
  const auto& characters = GameMgr::Instance().PlayerStatObjsDic();
  if (characters.begin() == characters.end()) return;
  const std::vector<std::string>& skins = characters.begin()->second->Stat_PrefabPath;
  if (!skins.empty()) NamePages("hero", PagesOfSkin(skins.front()));
}

// Needs `character` to be set and `skin` to be an index into its `Stat_PrefabPath`. The other
// fields are overwritten on each call, but the bonuses pile up unless `ResetRunBonuses` runs in
// between.
void RunChoice::Commit() const {
  GameMgr& game = GameMgr::Instance();
  game.SceneIndex = kFirstMapScene;
  game.SceneName = map;
  game.playerID = character->Stat_ID;
  game.currentBaseStat = character;
  game.prefabPath = character->Stat_PrefabPath[skin];
  game.SetFightStype(classIndex, classIndex);
  game.startItems.clear();
  if (std::string weapon = ClassWeapon(classIndex); !weapon.empty()) game.startItems.push_back(std::move(weapon));
  AddClassBonuses(ClassConfig(classIndex), *game.powerUpStat);
  // The run opens with the hero and its first items drawn: their pages are decoded while the select is still shown.
  std::vector<std::string> pages = PagesOfSkin(game.prefabPath);
  // Reads `game.startItems`, so it has to come after the weapon of this class has replaced the
  // items of the last run.
  AddPagesOfStartItems(pages);
  NamePages("hero", std::move(pages));
}
