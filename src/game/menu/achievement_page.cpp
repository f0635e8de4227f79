/*
 * Lists the achievements in the main menu, one bar for each, and describes the selected one. Build
 * runs once, from the base class's OnStart, and sets the icons, progress bars and counts. Refresh
 * runs after a selection or a change of language and rewrites just the names and the description.
 */
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/menu/list_page.h"
#include "game/records/settings.h"

namespace {

class AchievementPanel final : public ListPage {
  // The children of a bar.
  static constexpr int kIcon = 0, kName = 1, kProgress = 2;
  static constexpr Color kUnearned{0.5f, 0.5f, 0.5f, 1};

 public:
  void SelectAchievement(int index) { Select(index); }

 private:
  void Describe(Fields& fields) override {
    ListPage::Describe(fields);
    FIELDS(achievementContent, achievementText);
  }

  static const std::vector<Achievement>& Achievements() { return GameMgr::Instance().achievements; }

  void Build() override {
    for (const Achievement& goal : Achievements()) {
      const Node* bar = AddEntry("AchievementBar", achievementContent);
      // An earned goal gets the plain icon; one still open gets the icon whose name ends in "1".
      bar->ChildAs<Image>(kIcon)->sprite = NeedSprite("Icon_" + goal.ID() + (goal.GetCompelete() ? "" : "1"));
      Bar& progress = *bar->ChildAs<Bar>(kProgress);
      progress.Show(Share(goal.GetPreValue(), goal.GetMaxValue()));
      if (!goal.GetCompelete()) progress.fill->color = progress.fill->color * kUnearned;
      progress.node->Find("Count")->Get<Text>()->Set(
          Format("{0} / {1} ({2})", goal.GetPreValue(), goal.GetMaxValue(), goal.GetPercent()));
    }
  }

  void Refresh() override {
    const bool chinese = SettingMgr::Instance().IsChinese();
    // Entry i belongs to achievement i, because Build adds one for each in list order. That order
    // must not change while the page lives.
    for (int i = 0; i < Count(entries); ++i) {
      entries[i]->ChildAs<Text>(kName)->Set(Achievements()[i].GetAchievementName(chinese));
    }
    achievementText->Set(Achievements()[selected].GetAchievementDes(chinese));
  }

  Node* achievementContent = nullptr;
  Text* achievementText = nullptr;
};
REGISTER_CLASS(AchievementPanel);

}  // namespace
