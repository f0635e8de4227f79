#pragma once

#include <string>
#include <vector>

#include "core/singletons.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/name.h"
#include "engine/base/ordered_map.h"

class Bar;
class Button;
class Consumable;
class Entity;
class Graphic;
class Image;
class Rouge_Enemy;
class Text;

/// The root of a map's HUD and the conductor of its run: it spawns the player, keeps the clock, declares the win, and
/// holds the lock through which the panels exclude each other.
class UIManager final : public SingletonMonoDes<UIManager> {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// The class name of the panel that is open; empty when the lock is free.
  Name CurrentPanel() const { return currentPanel; }
  /// Takes the lock, which hides the touch controls, or frees it with an empty name.
  void SetCurrentPanel(Name panel);
  /// True when the lock is free, or is held by `panel` itself.
  bool MayOpen(const Object& panel) const { return currentPanel.Empty() || currentPanel == panel.ClassName(); }

  /// Moves the clock. A new second may start a new minute, and at the map's time limit it wins the run.
  void currentTime(float seconds);
  float currentTime() const { return cur_time; }
  /// Raises the minute event when `minute` is a new one.
  void CurMinute(int minute);
  /// "01 : 05".
  static std::string FloatToTime(float seconds);

  /// Switches between normal and fast play, unless a panel is open.
  void ChangeTimeScale();
  bool DoubleSpd() const { return Open; }

  /// Adds uses to the quick-use row. A click spends one if the consumable's `CheckUseItem` agrees.
  void AddQuickItem(const std::string& id, int uses, Consumable* consumable);
  int QuickUsesLeft(const std::string& id) const { return quickItems_.Get(id).uses; }

  /// Goes to the main page at once, without a wipe.
  void ReturnMainMenu();
  /// Sets `isAnim` for that many milliseconds of real time, and at least 350, unless it is set already.
  void SetAnim(int delay);
  void EndAnim() { isAnim = false; }
  // Store the counter and show it.
  void KillCount(int value);
  void CurEnemies(int value);

  /// Seconds of game time since the map started, and their whole minutes.
  float cur_time = 0;
  int curminute = 0;
  int killCount = 0;
  int curEnemies = 0;
  /// A boss writes its id here when it starts.
  std::string BossID;
  bool KillBoss = false;
  bool isAnim = false;

  /// Covers the screen against the pointer while it is active.
  Node* NullPanel = nullptr;
  Node* BossInfo = nullptr;
  Node* SkillBtn = nullptr;
  Node* DashBtn = nullptr;
  /// The row of quick-use buttons.
  Node* consumableContents = nullptr;
  // On the dash button. The player writes them.
  Text* DashCountText = nullptr;
  Text* DashCDText = nullptr;
  Image* DashCDImg = nullptr;

 private:
  struct QuickItem {
    int uses = 0;
    Node* button = nullptr;
    Consumable* consumable = nullptr;
  };

  void ChangeTimeTxt();
  void OnSpawnEnemy(Rouge_Enemy* enemy);
  void OnKillEnemy(Rouge_Enemy* enemy);
  void OnBossInit(Entity* boss);
  void OnBossHpChange(Entity* boss);
  void OnKillBoss(Entity* boss);
  void UseQuickItem(const std::string& id);
  void ChangeQuickUses(const std::string& id, int change);

  Text* ui_time_txt = nullptr;
  Text* CurrentEnemyText = nullptr;
  Text* KillEnemyText = nullptr;
  Bar* BossHpSlider = nullptr;
  Text* BossHp = nullptr;
  Button* DouleSpdBtn = nullptr;
  Text* DoubleText = nullptr;
  Node* VirtualJoyStick = nullptr;
  /// These take the map's accent, `ChangeColor`.
  std::vector<Graphic*> ChangeColorTexts, ChangeColorImgs;
  Color ChangeColor;

  /// Fast play is on. The set-up flips it once, so content says true to start at normal speed.
  bool Open = false;
  Name currentPanel;
  Vec2 SkillBtnPos = kZero;
  Vec2 DashBtnPos = kZero;
  OrderedMap<std::string, QuickItem> quickItems_;
  bool IsUsingItem = false;
};
