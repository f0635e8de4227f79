#include "game/select/run_choice.h"

#include "combat/model/base_stat.h"
#include "combat/model/stat_config.h"
#include "engine/assets/content.h"
#include "engine/assets/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/pages_ahead.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"

namespace {

constexpr int kFirstMapScene = 2;
constexpr std::array<const char*, kClassCount> kClassConfigs{"Class_Archer_sc", "Class_Warrior_sc", "Class_Magician_sc",
                                                             "Class_Assassin_sc", "Class_Summoner_sc"};

void AddClassBonuses(const BaseStatScobj& style, BaseStat& bonuses) {
  bonuses.AddBaseStatValue(style.Stats);
  bonuses.AddPowerUpStatValue(style.Stats_up_perLevel);
  for (int i = 0; i < Count(style.UpExtraNames); ++i) {
    bonuses.AddUpExtraValues(style.UpExtraNames[i], style.UpExtraValues[i]);
  }
  for (int i = 0; i < Count(style.UpCardName); ++i) bonuses.AddUpCardValue(style.UpCardName[i], style.UpCardValues[i]);
}

}  // namespace

const BaseStatScobj& ClassConfig(int classIndex) {
  static const BaseStatScobj kMissing{};
  const BaseStatScobj* config = NeedConfig<BaseStatScobj>(kClassConfigs[classIndex]);
  return config ? *config : kMissing;
}

std::string ClassWeapon(int classIndex) {
  const std::vector<std::string>& items = ClassConfig(classIndex).item_on_game_start;
  return items.empty() ? std::string() : items.front();
}

bool CheckHasUnLockCharacter(const BaseStatScobj& character) {
  return character.UnLockCoin <= 0 || SaveDataManager::Instance().UnLockCharacter.contains(character.Stat_ID);
}

void ResetRunBonuses() {
  GameMgr& game = GameMgr::Instance();
  game.powerUpStat = std::make_shared<BaseStat>();
  for (const PowerUps& upgrade : game.powerUps) upgrade.OnEnterSelectPage();
}

void ShowHero(Node& body) {
  const SpriteRenderer* renderer = body.Get<SpriteRenderer>();
  if (renderer && renderer->GetSprite()) NamePages("hero", PagesOfFigure(FigureOf(renderer->GetSprite()->name)));
}

void NameOpeningHero() {
  const auto& characters = GameMgr::Instance().PlayerStatObjsDic();
  if (characters.begin() == characters.end()) return;
  const std::vector<std::string>& skins = characters.begin()->second->Stat_PrefabPath;
  const Template* body = skins.empty() ? nullptr : FindTemplate(skins.front());
  const Data* renderer = body ? body->data.Find("SpriteRenderer") : nullptr;
  const Data* sprite = renderer ? renderer->Find("sprite") : nullptr;
  if (sprite) NamePages("hero", PagesOfFigure(FigureOf(sprite->text)));
}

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
}
