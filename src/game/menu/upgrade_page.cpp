/*
 * Shows the permanent upgrades as rows with level bars, and for the selected one its present
 * bonus, the next one and the price. Build makes the rows and binds the two buttons. A purchase or
 * a reset changes the save data and then goes through Commit, which saves and redraws. No level or
 * coin count is kept here: Refresh reads them anew each time.
 */
#include "engine/assets/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/menu/list_page.h"
#include "game/records/save_data.h"

namespace {

/// Sells the permanent upgrades. A purchase or a reset is saved at once.
class UpGradeCtrl final : public ListPage {
  // The children of a row.
  static constexpr int kIconFrame = 0, kLevelBar = 1, kName = 2;

 public:
  void ChangeSelectUpdate(int index) { Select(index); }
  void OnLanguageChange() { OnLanguageChanged(); }

 private:
  void Describe(Fields& fields) override {
    ListPage::Describe(fields);
    FIELDS(content, CurrentText, NextText, Sprite1, Sprite2, RequireCoin, CoinText, ResetBtn, LevelUpBtn);
  }

  static const std::vector<PowerUps>& Upgrades() { return GameMgr::Instance().powerUps; }
  static const Sprite* IconOf(const PowerUps& upgrade) { return NeedSprite("Icon_upgrade_" + upgrade.sc->poweredID); }

  void Build() override {
    for (const PowerUps& upgrade : Upgrades()) {
      Node* row = AddEntry("UpgradeObj", content);
      row->name = upgrade.sc->poweredID;
      row->Child(kIconFrame)->ChildAs<Image>(0)->sprite = IconOf(upgrade);
      // The bar counts in levels, so Refresh can pass it the current level as it is.
      row->ChildAs<Bar>(kLevelBar)->SetRange(0, upgrade.maxLevel());
    }
    LevelUpBtn->clicked.Add({this, &UpGradeCtrl::OnLevelUp});
    ResetBtn->clicked.Add({this, &UpGradeCtrl::ResetUpgrate});
  }

  void Refresh() override {
    // All rows are redrawn, not just the selected one, because a reset can change the level of
    // each and a change of language their names.
    for (int i = 0; i < Count(entries); ++i) {
      entries[i]->ChildAs<Bar>(kLevelBar)->Show(Upgrades()[i].currentLevel());
      entries[i]->ChildAs<Text>(kName)->Set(Upgrades()[i].GetPowerName());
    }
    const PowerUps& upgrade = Upgrades()[selected];
    Sprite1->sprite = Sprite2->sprite = IconOf(upgrade);
    CurrentText->Set(upgrade.powerDes());
    NextText->Set(upgrade.powerDesNext());
    // At the highest level there is nothing to buy, and this shows 0.
    RequireCoin->Set(std::to_string(upgrade.nextRequireCoin()));
    CoinText->Set(std::to_string(SaveDataManager::Instance().Coin()));
  }

  void OnLevelUp() {
    // The buttons are bound even if there are no upgrades; selected is then still -1 and must not
    // be used as an index. OnLevelUp returns false when the level is at its maximum or the coins
    // fall short, and then nothing is saved.
    if (selected >= 0 && Upgrades()[selected].OnLevelUp()) Commit();
  }

  void ResetUpgrate() {
    SaveDataManager::Instance().ResetPowerUp();
    if (selected >= 0) Commit();
  }

  void Commit() {
    // Called only after the save data has changed, so both the file and the texts get the new
    // levels and coins.
    SaveDataManager::Instance().Save();
    Refresh();
  }

  Node* content = nullptr;
  Text* CurrentText = nullptr;
  Text* NextText = nullptr;
  Image* Sprite1 = nullptr;
  Image* Sprite2 = nullptr;
  Text* RequireCoin = nullptr;
  Text* CoinText = nullptr;
  Button* ResetBtn = nullptr;
  Button* LevelUpBtn = nullptr;
};
REGISTER_CLASS(UpGradeCtrl);

}  // namespace
