/*
 * Builds the character row with one hidden preview body for each skin, then keeps the page in step
 * with each pick. A pick runs from `ChangePlayer` through `ChangeInfoMation`, which stores the
 * config in `choice_` and rebuilds the skin buttons, to `ChangeSkin(0)`, which shows a preview and
 * ends in `ShowOwnership`. The later steps read `selectIndex_`, `choice_` and `preview_`, so the
 * earlier ones must have set them. A purchase changes only the save and goes back in at
 * `ShowOwnership`.
 */
#include "combat/model/stat_config.h"
#include "core/audio/audio_manager.h"
#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pages_ahead.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "game/select/character_select.h"
#include "game/select/select_texts.h"

namespace {

/// Canvas units to a world unit.
constexpr float kPreviewScale = 175;

// The children of a character's or a skin's button.
constexpr int kMarker = 0;
constexpr int kPortrait = 1;

/// A locked character is only a silhouette.
Color TintOf(const BaseStatScobj& character) { return CheckHasUnLockCharacter(character) ? kWhite : kBlack; }

}  // namespace

void CharacterSelectCtrl::BuildCharacters() {
  for (const auto& [id, config] : GameMgr::Instance().playerStatObjsDic) {
    Character character;
    character.config = config;
    // Skins are pushed in the order of `Stat_PrefabPath`, so one index serves both lists.
    // `BuildSkinButtons` and `RunChoice::Commit` rely on that.
    for (const std::string& skin : config->Stat_PrefabPath) {
      Node* body = Instantiate(NeedTemplate(skin), previewAnchor);
      body->SetActive(false);
      body->SetLocalPosition(kZero);
      body->SetScale(kPreviewScale);
      SpriteRenderer* preview = body->Get<SpriteRenderer>();
      // A portrait shows the still picture, which the still pictures' page holds for all, and not the first frame,
      // which lies on the skin's own page.
      const Sprite* frame = preview->GetSprite();
      const Sprite* still = frame ? FindSprite(FigureOf(frame->name)) : nullptr;
      character.skins.push_back({preview, still ? still : frame});
    }
    // The count is taken before this character is pushed, so it equals the index that the
    // character is about to get: 0 for the first, 1 for the second.
    character.button =
        AddButton("playerSelect", characterRow, id, &CharacterSelectCtrl::ChangePlayer, Count(characters_));
    character.button->Child(kMarker)->GetInChildren<Text>()->Set(config->GetPlayerName());
    // The frames of a character's skins are decoded once the pointer comes to its button.
    auto* ahead = character.button->Add<PagesAhead>();
    for (const Skin& skin : character.skins) {
      std::ranges::copy(PagesOfFigure(FigureOf(skin.picture->name)), std::back_inserter(ahead->pages));
    }
    Image* portrait = character.button->ChildAs<Image>(kPortrait);
    portrait->sprite = character.skins.front().picture;
    portrait->color = TintOf(*config);
    characters_.push_back(std::move(character));
  }
}

void CharacterSelectCtrl::ChangePlayer(int index) {
  // The new index is stored and the old one compared, so a second click on the same character
  // keeps the chosen skin and the line of dialogue. `selectIndex_` starts at -1, which lets a
  // first pick of 0 through.
  if (std::exchange(selectIndex_, index) == index) return;
  for (int i = 0; i < Count(characters_); ++i) characters_[i].button->Child(kMarker)->SetActive(i == index);
  ChangeInfoMation();
}

void CharacterSelectCtrl::ChangeInfoMation() {
  choice_.character = characters_[selectIndex_].config;
  const BaseStatScobj& character = *choice_.character;
  nameText->Set(character.GetPlayerName());
  avatar->sprite = NeedSprite("Avator_" + character.Stat_ID);
  if (!character.RandomDialog.empty()) dialogueText->Set(RandomOf(character.RandomDialog));
  ShowScrolling(descriptionText, CharacterText(character));
  ChangeStatText();
  // The buttons must exist before `ChangeSkin` runs, as it marks one of them and `ShowOwnership`
  // then tints them all.
  BuildSkinButtons();
  ChangeSkin(0);
}

void CharacterSelectCtrl::BuildSkinButtons() {
  // The exchange empties the list at once, so the buttons pushed below start again at 0 and match
  // the indices of `skins`.
  for (Node* button : std::exchange(skinButtons_, {})) {
    button->SetActive(false);
    Destroy(button);
  }
  const Character& character = characters_[selectIndex_];
  for (int i = 0; i < Count(character.skins); ++i) {
    const std::string& skin = character.config->Stat_PrefabPath[i];
    skinButtons_.push_back(AddButton("playerSkinSelect", skinRow, skin, &CharacterSelectCtrl::ChangeSkin, i));
    skinButtons_.back()->ChildAs<Image>(kPortrait)->sprite = character.skins[i].picture;
  }
}

void CharacterSelectCtrl::ChangeSkin(int index) {
  choice_.skin = index;
  for (int i = 0; i < Count(skinButtons_); ++i) skinButtons_[i]->Child(kMarker)->SetActive(i == index);
  // Null until the first skin is shown. The last body may belong to another character, so it is
  // remembered by pointer and not by index.
  if (preview_) preview_->node->SetActive(false);
  preview_ = characters_[selectIndex_].skins[index].preview;
  preview_->node->SetActive(true);
  ShowHero(*preview_->node);
  ShowOwnership();
}

// Runs after every change of skin and after a purchase, when the same calls turn the black
// pictures white and replace the price with "Play".
void CharacterSelectCtrl::ShowOwnership() {
  const Color tint = TintOf(*choice_.character);
  avatar->color = preview_->color = tint;
  characters_[selectIndex_].button->ChildAs<Image>(kPortrait)->color = tint;
  for (const Node* button : skinButtons_) button->ChildAs<Image>(kPortrait)->color = tint;

  const bool owned = CheckHasUnLockCharacter(*choice_.character);
  const ButtonLook& look = owned ? playLook : buyLook;
  playButton->node->Get<Image>()->sprite = look.button;
  playIcon->sprite = look.icon;
  playText->Set(owned ? "Play" : PriceText(*choice_.character));
}

void CharacterSelectCtrl::BuyCharacter() {
  SaveDataManager& save = SaveDataManager::Instance();
  const BaseStatScobj& character = *choice_.character;
  // Having exactly the price is enough: 500 coins buy a character for 500 and leave 0.
  if (save.Coin() < character.UnLockCoin) return PlaySfx(Sfx::Error);
  // The unlock and the payment are both made before `Save`, so one save holds the two together.
  // `ShowOwnership` reads the unlocked set and so has to follow the insert.
  save.UnLockCharacter.insert(character.Stat_ID);
  save.AddCoin(-character.UnLockCoin);
  save.Save();
  ShowOwnership();
  PlaySfx(Sfx::Success);
}
