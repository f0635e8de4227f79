#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/signal.h"
#include "game/progress/achievement.h"
#include "game/progress/upgrade.h"

class BaseStat;
class BaseStatScobj;
class Entity;
class Hot_Consumable;
class Node;
class Proj_scobj;
class Rouge_Item;
class Rouge_Item_Mgr;
class Rouge_Player;
class SkillScobj;
class StatNameDic;
class VersionScobj;
struct Effect;
struct Sprite;

/// The hub: the content tables, the choices made for the run, the run's live state and the way from scene to scene.
class GameMgr final : public Singleton<GameMgr> {
 public:
  static constexpr int kMainPageScene = 0;
  static constexpr int kCharacterSelectScene = 1;
  static constexpr std::array<std::string_view, 8> CommandNames{"Item",       "Stat", "levelUp", "getCoin",
                                                                "sceneEvent", "tp",   "debug",   "repeat"};

  GameMgr();

  /// Loads the records and fills the content tables. Only the first call does anything.
  void StartUp();
  /// Quits; the records are saved, as they are on every way out.
  void ExitGame();

  /// Chooses the next scene and raises `ExitSceneEvent`, which ends every timer and tween. The present scene goes on,
  /// for its transition, until `Active`. A negative index means `SceneIndex`.
  void LoadSceneAsync(int index);
  void LoadSceneAsync(const std::string& sceneName);
  /// Seeds the generator and lets the chosen scene in at the end of the frame.
  void Active();
  /// A negative value draws a new seed.
  void SetRandomSeed(int value);

  /// Makes `body` the player of the run.
  void InitPlayer(Node* body);
  /// What a Restart button does: raises the restart event, unless the map is already being left.
  void RequestRestart();
  /// Abandons the run, unless the map is already being left.
  void ReturnToMainPage();
  /// Resets the run's state.
  void RestartGame();
  /// Stops the update loop and forgets the pools.
  void ClearAll();

  /// Within the current level.
  int Exp() const { return exp_; }
  /// Gains one level at most; the excess waits for the next change.
  void SetExp(int value);
  void ChangeExp(int amount);
  /// Changes the run's coins and announces the new total.
  void ChangeTempCopper(int amount);
  int GetTempCopper() const { return _tmpCopper; }
  // Read-only views of the fields below.
  const std::set<std::string>& Consunables() const { return consunables; }
  const OrderedMap<std::string, SkillScobj*>& PlayerSkillDic() const { return playerSkillDic; }
  const OrderedMap<std::string, BaseStatScobj*>& PlayerStatObjsDic() const { return playerStatObjsDic; }
  int MainFightStyle() const { return fightStyle; }
  int SubFightStyle() const { return subFightStyle; }
  const std::string& SceneName1() const { return SceneName; }
  /// Sets the player's side and the enemies' side, held to 0..6.
  void ChangeDifficulty(int value);
  void SetFightStype(int mainStyle, int subStyle);
  int TargetFrame() const;

  /// Null for a blank id.
  static const Sprite* GetItemIcon(const std::string& id);
  /// 0 for an item that the player does not own.
  int GetItemLevel(const std::string& id) const;
  Rouge_Item* CreateItem(Entity* user, Rouge_Item_Mgr* container, const std::string& id) const;
  std::shared_ptr<Hot_Consumable> CreateHotItem(const std::string& id) const;

  /// Rolls a chance given in percent. Each point of luck, up to 34 either way, changes it by a two-hundredth of itself.
  static bool CheckBool(float percent, int luck = 0) { return CheckBool2(percent * 100, luck); }
  /// The same in hundredths of a percent.
  static bool CheckBool2(float hundredths, int luck = 0);

  /// `base` plus each named stat of the config times its weight.
  static int GetModifiedDmg(const BaseStatScobj& stat, int base, const std::vector<std::string>& statNames,
                            const std::vector<float>& weights);
  static std::string GetStyleName(int index);
  static std::string GetStyleName_en(int index);
  /// One line about an effect that applies a buff.
  static std::string GetBuffDes(const Effect& effect, const BaseStatScobj& stat);

  // The content, in the registry's order.
  bool HasInit = false;
  StatNameDic* statName = nullptr;
  VersionScobj* versionScobj = nullptr;
  int MaxSlot = 0;
  /// A prototype of every item and consumable, which never gets an owner.
  OrderedMap<std::string, std::shared_ptr<Rouge_Item>> itemDics;
  std::set<std::string> consunables;
  /// Those of them that come from the update code.
  OrderedMap<std::string, std::shared_ptr<Hot_Consumable>> hotConsumablesDic;
  OrderedMap<Name, Proj_scobj*> ProjDics;
  /// By character id.
  OrderedMap<std::string, BaseStatScobj*> playerStatObjsDic;
  OrderedMap<std::string, SkillScobj*> playerSkillDic;
  std::vector<PowerUps> powerUps;
  std::vector<Achievement> achievements;

  // The account.
  bool HasLoggin = false;
  std::string UserName;
  const Sprite* UserIcon = nullptr;

  // Chosen for the run.
  std::string playerID;
  BaseStatScobj* currentBaseStat = nullptr;
  /// The skin's template.
  std::string prefabPath;
  /// The class: 0 Archer, 1 Warrior, 2 Magician, 3 Assassin, 4 Summoner.
  int fightStyle = 0;
  int subFightStyle = 0;
  std::vector<std::string> startItems;
  /// What the upgrades and the class add to the character.
  std::shared_ptr<BaseStat> powerUpStat;
  /// The map.
  std::string SceneName;
  int SceneIndex = 0;
  /// Set it through `ChangeDifficulty`.
  int GameDiffyculty = 0;
  bool NoBarrierMode = false;
  int RandomSeed = 0;
  /// The next scene starts from `RandomSeed` again.
  bool RemainRandomSeed = false;

  // The run.
  Ref<Rouge_Player> player;
  /// The player is alive on a map.
  bool IsInGame = false;
  bool TowerGameMode = false;
  Vec2 PlayerPosition = kZero;
  /// The player's cell.
  Vec2i PlayerPosVec2{0, 0};
  Vec2 LastWalkablePos = kZero;
  /// From 0.
  int Level = 0;
  /// The experience that ends this level.
  int m_MaxExp = 0;
  int _tmpCopper = 0;
  float moveDistance = 0;
  // Add to these with `SaturatingAdd`.
  int DealDamageSummary = 0;
  int GetHurtSummary = 0;
  int GainCoinSummary = 0;
  int RecoverSummary = 0;

  Signal<> ExitSceneEvent;
  /// Raised by `Active`, while the old scene is still there.
  Signal<> EnterSceneEvent;

 private:
  void InitStat();
  void PlacePlayerOnMap();
  void OnLevelChanged();

  int exp_ = 0;
};
