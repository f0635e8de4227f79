/*
 * Runs the screen on which the player picks a character, a class, a map and the run's options.
 * `OnStart` builds the buttons, selects the first character and map, and plays the intro, at whose
 * end the first class is selected. The picks gather in `choice_`, which is committed only when a
 * run starts. `IsInAnimation` guards class changes, playing and going back, so they do nothing
 * while the panels slide in or the screen wipes out. Both ways out start loading the next scene
 * first and then share one wipe.
 */
#include "game/select/character_select.h"

#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "game/registry/stat_names.h"
#include "game/select/select_texts.h"
#include "game/ui/slide.h"

namespace {

constexpr float kCharacterPanelX = 100;
constexpr float kClassPanelX = -50;
constexpr float kMapPanelY = -300;
constexpr float kBubbleAlpha = 0.8f;
constexpr float kBubbleInSeconds = 0.5f;
constexpr float kBubbleOutSeconds = 0.45f;
constexpr float kPreviewOutSeconds = 0.47f;
/// The character and map panels come a little sooner than the class panel.
constexpr float kQuickSlideSeconds = 0.33f;
// Longer than the 0.45 and 0.47 seconds of the two fades that `StartRun` begins along with it.
constexpr float kWipeSeconds = 0.5f;

constexpr Color kOtherClassTint = Color::Hex(0x8787ff);

constexpr int kMapsOpenAtFirst = 2;
constexpr Color kChosenMapTint{0.93f, 0.93f, 0.85f, 1};
constexpr Color kOtherMapTint{0.7f, 0.7f, 0.7f, 1};
constexpr float kMapTintSeconds = 0.25f;

// The button needs a child called `Picture` with an `Image` on it; neither is tested for.
Image* MapPicture(const Node* button) { return button->Find("Picture")->Get<Image>(); }

}  // namespace

void CharacterSelectCtrl::ButtonLook::Describe(Fields& fields) { FIELDS(button, icon); }

void CharacterSelectCtrl::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(characterRow, skinRow, classRow, mapGrid, statPanel, previewAnchor, characterPanel, classPanel, mapPanel);
  FIELDS(nameText, descriptionText, classText, mapNameText, dialogueText, dialogueBubble, avatar);
  FIELDS(difficulty, difficultyCaption, noBarriers, noBarriersCaption);
  FIELDS(playButton, playText, playIcon, playLook, buyLook, backButton, wipe);
}

void CharacterSelectCtrl::OnStart() {
  ResetRunBonuses();
  BuildOptions();
  BuildClasses();
  BuildCharacters();
  // Must come before `ChangeLevel`, which marks the chosen one among the buttons made here.
  BuildMaps();
  playButton->clicked.Add({this, &CharacterSelectCtrl::PlayGame});
  backButton->clicked.Add({this, &CharacterSelectCtrl::ReturnMainPage});
  ChangePlayer(0);  // NameOpeningHero names its pages ahead.
  ChangeLevel(0);
  PlayIntro();
}

void CharacterSelectCtrl::BuildOptions() {
  GameMgr& game = GameMgr::Instance();
  // The value is shown before the handler is added, so showing it cannot call `ChangeDifficulty`.
  difficulty->Show(SettingMgr::Instance().setting_GameDifficulty());
  difficulty->changed.Add({&game, &GameMgr::ChangeDifficulty});
  difficultyCaption->Set(Localized("难度", "Difficulty", "难度"));

  noBarriers->Show(game.NoBarrierMode);
  noBarriers->changed.Add({&game, [&game](bool on) { game.NoBarrierMode = on; }});
  noBarriersCaption->Set(Localized("关闭障碍物？", "Remove barriers？"));
}

void CharacterSelectCtrl::BuildClasses() {
  // The buttons are already in the scene, so `classRow` must have at least `kClassCount` children,
  // in class order.
  for (int i = 0; i < kClassCount; ++i) {
    Node* button = classRow->Child(i);
    // Without an icon for the weapon the button keeps the picture it has.
    if (const Sprite* icon = GameMgr::GetItemIcon(ClassWeapon(i))) button->ChildAs<Image>(0)->sprite = icon;
    button->Get<Button>()->clicked.Add({this, [this, i] { ChangeStyle(i); }});
  }
}

void CharacterSelectCtrl::BuildMaps() {
  const std::vector<std::string>& maps = GameMgr::Instance().versionScobj->AddMaps;
  // Each win opens the next map.
  const int wins = std::max(SaveDataManager::Instance().WinSummary, 0);
  // With 4 maps, no wins open 2, one win opens 3, and three wins give min(5, 4) = 4. The
  // saturating sum keeps a huge win count from overflowing into a negative number.
  const int open = std::min(SaturatingAdd(wins, kMapsOpenAtFirst), Count(maps));
  for (int i = 0; i < open; ++i) {
    Node* button = AddButton("LevelSelect", mapGrid, maps[i], &CharacterSelectCtrl::ChangeLevel, i);
    MapPicture(button)->sprite = NeedSprite(maps[i]);
    MapPicture(button)->color = kOtherMapTint;
    // Buttons are added in list order from 0, so an index means the same map here and in
    // `AddMaps`. `ChangeLevel` relies on that.
    mapButtons_.push_back(button);
  }
}

Node* CharacterSelectCtrl::AddButton(const char* templateName, Node* parent, Name name,
                                     void (CharacterSelectCtrl::*choose)(int), int index) {
  Node* button = Instantiate(NeedTemplate(templateName), parent);
  button->name = name;
  // The parameters are captured by value because the click comes long after this function has
  // returned.
  button->Get<Button>()->clicked.Add({this, [=, this] { (this->*choose)(index); }});
  return button;
}

void CharacterSelectCtrl::PlayIntro() {
  // Starts from transparent, so that the fade has something to do whatever alpha the preview had.
  preview_->color.a = 0;
  TweenFade(preview_, 1, kSlideSeconds);
  TweenFade(dialogueBubble, kBubbleAlpha, kBubbleInSeconds);
  SlideToX(characterPanel, kCharacterPanelX, kQuickSlideSeconds);
  SlideToY(mapPanel, kMapPanelY, kQuickSlideSeconds);
  const auto arrive = [this] {
    // The flag has to be cleared first, since `ChangeStyle` returns at once while it is set.
    IsInAnimation = false;
    ChangeStyle(0);
  };
  SlideToX(classPanel, kClassPanelX).Then({this, arrive});
}

void CharacterSelectCtrl::ChangeStyle(int index) {
  if (IsInAnimation) return;
  // Stored before `ChangeStatText`, which works out the stats from `choice_`.
  choice_.classIndex = index;
  for (int i = 0; i < kClassCount; ++i) {
    Node* button = classRow->Child(i);
    button->Get<Image>()->color = i == index ? kWhite : kOtherClassTint;
    button->Find("Border")->SetActive(i == index);
  }
  ChangeStatText();
  ShowScrolling(classText, ClassText(index));
}

void CharacterSelectCtrl::ChangeStatText() {
  // Row i shows `kAllStats[i]`, so the panel must not have more rows than there are stats. A
  // character must have been chosen by now as well.
  for (int i = 0; i < statPanel->ChildCount(); ++i) {
    const Node* row = statPanel->Child(i);
    row->Get<Text>()->Set(GameMgr::Instance().statName->GetStatName(kAllStats[i]));
    row->ChildAs<Text>(0)->Set(StatText(kAllStats[i], *choice_.character, choice_.classIndex));
  }
}

void CharacterSelectCtrl::ShowScrolling(Text* text, const std::string& words) {
  // Drops trailing line breaks, which would add empty height: in "ab\n\n" the last other character
  // is at 1, so 2 characters are kept. If there is none, `npos` + 1 wraps to 0 and the text
  // becomes empty.
  text->Set(words.substr(0, words.find_last_not_of('\n') + 1));
  // The height depends on the new text, and the scroll view goes back to its start only once the
  // height is right.
  text->FitHeight();
  text->node->GetInParents<ScrollView>()->ScrollToStart();
}

void CharacterSelectCtrl::ChangeLevel(int index) {
  const VersionScobj& registry = *GameMgr::Instance().versionScobj;
  // The index is not tested. `OnStart` passes 0, so the registry must list at least one map.
  choice_.map = registry.AddMaps[index];
  mapNameText->Set(registry.GetMapName(choice_.map, SettingMgr::Instance().IsChinese()));
  for (int i = 0; i < Count(mapButtons_); ++i) {
    TweenColor(MapPicture(mapButtons_[i]), i == index ? kChosenMapTint : kOtherMapTint, kMapTintSeconds);
    mapButtons_[i]->Find("Border")->SetActive(i == index);
  }
}

void CharacterSelectCtrl::PlayGame() {
  if (IsInAnimation) return;
  // One button serves both purposes: it starts the run with an unlocked character and otherwise
  // goes on to buying it.
  CheckHasUnLockCharacter(*choice_.character) ? StartRun() : BuyCharacter();
}

void CharacterSelectCtrl::StartRun() {
  // The choice is committed before the load of the chosen map begins.
  choice_.Commit();
  GameMgr::Instance().LoadSceneAsync(choice_.map);
  TweenFade(dialogueBubble, 0, kBubbleOutSeconds);
  TweenFade(preview_, 0, kPreviewOutSeconds);
  WipeToNextScene();
}

void CharacterSelectCtrl::ReturnMainPage() {
  if (IsInAnimation) return;
  // Leaving the scene stops every tween, so the preview only begins to fade.
  TweenFade(preview_, 0, kPreviewOutSeconds);
  GameMgr::Instance().LoadSceneAsync(GameMgr::kMainPageScene);
  WipeToNextScene();
}

void CharacterSelectCtrl::WipeToNextScene() {
  // Set before the wipe starts, so that a second press on play or back cannot begin another load.
  IsInAnimation = true;
  wipe->blocks = true;
  // `GameMgr::Active` is called only when the wipe is full, so callers must have called
  // `LoadSceneAsync` by then.
  TweenFill(wipe, 1, kWipeSeconds).Then({&GameMgr::Instance(), &GameMgr::Active});
}

REGISTER_CLASS(CharacterSelectCtrl);
