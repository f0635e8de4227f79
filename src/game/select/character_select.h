#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/select/run_choice.h"

class Button;
class Dropdown;
class FadeGroup;
class Image;
class SpriteRenderer;
class Text;
class Toggle;
struct Sprite;

/// The page between the menu and a run: character, skin, class, map and difficulty. The buttons that it makes are named
/// by the id of their character, skin or map.
class CharacterSelectCtrl final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;

  /// In the registry's order.
  void ChangePlayer(int index);
  void ChangeSkin(int index);
  void ChangeStyle(int index);
  void ChangeLevel(int index);
  /// Starts the run or, with a locked character, tries to buy it.
  void PlayGame();
  void ReturnMainPage();

  /// While it is true, Play, Back and the class buttons are ignored.
  bool IsInAnimation = true;

 private:
  struct ButtonLook {
    void Describe(Fields& fields);

    const Sprite* button = nullptr;
    const Sprite* icon = nullptr;
  };
  struct Skin {
    /// A hidden copy of the skin's template.
    SpriteRenderer* preview = nullptr;
    const Sprite* picture = nullptr;
  };
  struct Character {
    BaseStatScobj* config = nullptr;
    Node* button = nullptr;
    std::vector<Skin> skins;
  };

  void BuildOptions();
  void BuildClasses();
  void BuildMaps();
  void BuildCharacters();
  void BuildSkinButtons();
  void PlayIntro();

  /// The details of the character at `selectIndex_`.
  void ChangeInfoMation();
  void ShowOwnership();
  void ChangeStatText();
  void BuyCharacter();
  void StartRun();
  void WipeToNextScene();
  /// Makes a button from a template, which calls `choose` with `index`.
  Node* AddButton(const char* templateName, Node* parent, Name name, void (CharacterSelectCtrl::*choose)(int),
                  int index);
  static void ShowScrolling(Text* text, const std::string& words);

  Node* characterRow = nullptr;
  Node* skinRow = nullptr;
  /// One button for each class, whose first child is its icon.
  Node* classRow = nullptr;
  Node* mapGrid = nullptr;
  /// One name for each stat shown, whose first child is the value.
  Node* statPanel = nullptr;
  Node* previewAnchor = nullptr;
  Node* characterPanel = nullptr;
  Node* classPanel = nullptr;
  Node* mapPanel = nullptr;
  Text* nameText = nullptr;
  Text* descriptionText = nullptr;
  Text* classText = nullptr;
  Text* mapNameText = nullptr;
  Text* dialogueText = nullptr;
  FadeGroup* dialogueBubble = nullptr;
  Image* avatar = nullptr;
  Dropdown* difficulty = nullptr;
  Text* difficultyCaption = nullptr;
  Toggle* noBarriers = nullptr;
  Text* noBarriersCaption = nullptr;
  Button* playButton = nullptr;
  Text* playText = nullptr;
  Image* playIcon = nullptr;
  /// What the Play button shows for a character that is owned, and for one that is for sale.
  ButtonLook playLook, buyLook;
  Button* backButton = nullptr;
  Image* wipe = nullptr;

  RunChoice choice_;
  std::vector<Character> characters_;
  std::vector<Node*> skinButtons_;
  std::vector<Node*> mapButtons_;
  SpriteRenderer* preview_ = nullptr;
  int selectIndex_ = -1;
};
