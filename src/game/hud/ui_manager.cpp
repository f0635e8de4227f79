/*
 * Runs a map from the player's entrance to the win. Each frame moves the clock, and a change of
 * second leads on to the time text, the minute event and the check of the time limit; killing a
 * boss wins as well. Events from the enemies drive the counters and the boss bar. The panel lock,
 * the quick-use row and the animation flag are shared state through which other parts of the game
 * hold each other back.
 */
#include "game/hud/ui_manager.h"

#include "core/events/events.h"
#include "core/input/input_manager.h"
#include "core/loop/timers.h"
#include "core/scene/day_light.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"
#include "game/select/run_choice.h"
#include "items/consumables/consumable.h"
#include "player/character/player.h"

namespace {

constexpr float kFastSpeed = 1.5f;
constexpr Vec2 kOutOfSight{2000, 2000};
constexpr int kQuickUseGapMs = 100;
constexpr int kShortestAnimMs = 350;

void Dash() {
  // The player is looked up at each click and may be null.
  if (Rouge_Player* player = GameMgr::Instance().player) player->UseDash(InputMgr::Instance()->MoveDir(), true);
}

}  // namespace

void UIManager::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(NullPanel, BossInfo, BossHpSlider, BossHp, ChangeColorTexts, ChangeColorImgs, ChangeColor);
  FIELDS(DouleSpdBtn, DoubleText, Open, consumableContents, CurrentEnemyText, KillEnemyText, ui_time_txt);
  FIELDS(VirtualJoyStick, SkillBtn, DashBtn, DashCountText, DashCDText, DashCDImg);
}

void UIManager::Init() {
  SceneSingleton::Init();
  Listen(Events::BossAppeared, {this, &UIManager::OnBossInit});
  Listen(Events::BossHpChanged, {this, &UIManager::OnBossHpChange});
  Listen(Events::BossKilled, {this, &UIManager::OnKillBoss});
  // Nothing in the game raises it; the HUD hears it all the same and shows nothing.
  Listen(Events::RandomSceneEvent, {this, [](const std::string&) {}});
  Listen(Events::EnemyDied, {this, &UIManager::OnKillEnemy});
  Listen(Events::EnemySpawned, {this, &UIManager::OnSpawnEnemy});
  DouleSpdBtn->clicked.Add({this, &UIManager::ChangeTimeScale});
  // Flips `Open` and writes the speed and its label to match: true from the content becomes false,
  // time scale 1 and "x1". This needs the panel lock to be free.
  ChangeTimeScale();
  for (Graphic* text : ChangeColorTexts) text->color = ChangeColor;
  for (Graphic* image : ChangeColorImgs) image->color = ChangeColor;
}

void UIManager::OnStart() {
  GameMgr& game = GameMgr::Instance();
  Node* body = Instantiate(NeedTemplate(game.prefabPath));
  // Without a body the run does not start: no event is raised and the buttons get no handlers.
  if (!body) return;
  ShowRunHero(*body);
  game.InitPlayer(body);
  // Raised after `InitPlayer` so that listeners find the player set up.
  Raise(Events::GameStarted);

  DashBtn->Get<Button>()->clicked.Add({this, Dash});
  SkillBtn->Get<Button>()->clicked.Add({this, [] { Raise(Events::SkillKeyPressed); }});
  // The resting places must be read before a panel takes the lock, or the out-of-sight position
  // would be remembered as home.
  SkillBtnPos = SkillBtn->Position();
  DashBtnPos = DashBtn->Position();
  InputMgr::Instance()->Active = true;
}

void UIManager::OnFrame() {
  // A run that is being left must not reach a new minute, or its end, behind the wipe.
  if (!Scene::Current().Loading()) currentTime(cur_time + Clock::Delta());
}

void UIManager::OnDestroy() {
  SingletonMonoDes::OnDestroy();
  KillAllTweens();
}

void UIManager::SetCurrentPanel(Name panel) {
  currentPanel = panel;
  const bool free = panel.Empty();
  // The buttons are moved away rather than switched off, so their nodes stay active behind a
  // panel.
  DashBtn->SetPosition(free ? DashBtnPos : kOutOfSight);
  SkillBtn->SetPosition(free ? SkillBtnPos : kOutOfSight);
  // Hiding the stick also lets go of it.
  VirtualJoyStick->SetActive(free);
}

void UIManager::currentTime(float seconds) {
  // Compared before the clock is overwritten: going from 59.98 to 60.01 is a new second, from
  // 60.01 to 60.03 is not.
  const bool newSecond = Cut(seconds) != Cut(cur_time);
  cur_time = seconds;
  if (LightCtrl* light = LightCtrl::Instance()) light->timer = cur_time;
  if (newSecond) ChangeTimeTxt();
}

std::string UIManager::FloatToTime(float seconds) {
  // 65.4 seconds give 65 / 60 = 1 and 65 % 60 = 5. There are no hours: 3605 seconds read "60 :
  // 05".
  return Format("{0:02} : {1:02}", Floor(seconds) / 60, Floor(seconds) % 60);
}

void UIManager::ChangeTimeTxt() {
  ui_time_txt->Set(FloatToTime(cur_time));
  CurMinute(Floor(cur_time) / 60);
  // A frame can jump past the exact limit, hence `>=`. The event repeats with each new second
  // while the clock runs on, so its listeners must bear that.
  if (cur_time >= EnemyCtrl::Instance()->GameTime) Raise(Events::GameWon);
}

void UIManager::CurMinute(int minute) {
  if (minute == curminute) return;
  // Stored before the event so that listeners already read the new minute. Minute 0 raises
  // nothing, as the counter starts there.
  curminute = minute;
  Raise(Events::MinutePassed, minute);
}

void UIManager::ChangeTimeScale() {
  if (!currentPanel.Empty()) return;
  Open = !Open;
  SettingMgr::Instance().SetTimeScale(Open ? kFastSpeed : 1);
  DoubleText->Set(Open ? "x1.5" : "x1");
}

void UIManager::OnSpawnEnemy(Rouge_Enemy*) { CurEnemies(curEnemies + 1); }

void UIManager::OnKillEnemy(Rouge_Enemy*) {
  KillCount(killCount + 1);
  CurEnemies(curEnemies - 1);
}

void UIManager::KillCount(int value) {
  killCount = value;
  KillEnemyText->Set(std::to_string(killCount));
}

void UIManager::CurEnemies(int value) {
  curEnemies = value;
  CurrentEnemyText->Set(std::to_string(curEnemies));
}

void UIManager::OnBossInit(Entity* boss) {
  // The bar gets its values when the widening and shrinking are over, unless a change of health
  // fills it sooner.
  Sequence(boss)
      .Append(TweenScaleX(BossInfo, 1.25f, 0.4f))
      .Append(TweenScaleX(BossInfo, 1, 0.2f))
      .Then({this, [this, boss] { OnBossHpChange(boss); }});
}

void UIManager::OnBossHpChange(Entity* boss) {
  BossHpSlider->SetRange(0, boss->MaxHp());
  BossHpSlider->Show(boss->Hp());
  // A last blow may take health below zero; -30 of 500 reads "0/500".
  BossHp->Set(Format("{0}/{1}", std::max(0, boss->Hp()), boss->MaxHp()));
}

void UIManager::OnKillBoss(Entity*) {
  // Set before the event, because the ending reads it to choose the higher reward and to count the
  // boss.
  KillBoss = true;
  Raise(Events::GameWon);
}

void UIManager::AddQuickItem(const std::string& id, int uses, Consumable* consumable) {
  // Only the first call for an id makes a button and keeps the consumable. Later calls just add
  // uses: 2 and then 3 make 5.
  if (!quickItems_.Contains(id)) {
    Node* button = Instantiate(NeedTemplate("QuickItem"), consumableContents);
    button->ChildAs<Image>(0)->sprite = GameMgr::GetItemIcon(id);
    button->Get<Button>()->clicked.Add({this, [this, id] { UseQuickItem(id); }});
    quickItems_[id] = {0, button, consumable};
  }
  ChangeQuickUses(id, uses);
}

void UIManager::UseQuickItem(const std::string& id) {
  Consumable* consumable = quickItems_.Get(id).consumable;
  // `CheckUseItem` is asked last, so it is not called during the gap between uses or while input
  // is off.
  if (IsUsingItem || !InputMgr::Instance()->Active || !consumable || !consumable->CheckUseItem()) return;
  IsUsingItem = true;
  // Counted in real time, so a stopped game does not prolong the gap.
  AfterReal(kQuickUseGapMs, {this, [this] { IsUsingItem = false; }});
  ChangeQuickUses(id, -1);
}

void UIManager::ChangeQuickUses(const std::string& id, int change) {
  QuickItem& item = quickItems_[id];
  item.uses += change;
  if (item.uses > 0) return item.button->ChildAs<Text>(1)->Set(std::to_string(item.uses));
  // The last use takes the button and the entry away, and `item` is dangling after the erase.
  // Adding the id again builds a new button.
  Destroy(item.button);
  quickItems_.Erase(id);
}

void UIManager::ReturnMainMenu() {
  // Listeners hear of the return before the run is reset and the scene changes.
  Raise(Events::ReturnToMainPage);
  GameMgr& game = GameMgr::Instance();
  game.RestartGame();
  game.LoadSceneAsync(GameMgr::kMainPageScene);
  game.Active();
}

void UIManager::SetAnim(int delay) {
  // A second call does not extend the first: 1000 asked for during a running 350 is dropped.
  if (std::exchange(isAnim, true)) return;
  AfterReal(std::max(delay, kShortestAnimMs), {this, &UIManager::EndAnim});
}

REGISTER_CLASS(UIManager);
