/*
 * Shows every entry of itemDics as an icon, spread over pages of 30, with the details of the
 * selected one beside them. The base class's selected index is the only state: the current page is
 * derived from it, and turning a page is just selecting that page's first entry. Each selection
 * ends in Refresh, which moves the pages, writes the page number and fills the detail view.
 */
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/menu/list_page.h"
#include "items/item/item.h"

namespace {

/// The codex: every item and consumable, a page of icons at a time.
class LibraryCtrl final : public ListPage {
  static constexpr int kPerPage = 30;
  /// Where the pages that are not shown wait.
  static constexpr Vec2 kParked{3000, 3000};

 public:
  void ChangeNextPage() { TurnTo(CurrentPage() + 1); }
  void ChangePrePage() {
    LogInfo("{0}", CurrentPage());
    TurnTo(CurrentPage() - 1);
  }
  void ChangeToItem(int index) { Select(index); }
  /// Shows entry `index` in the detail view.
  void ChangeItemInfos(int index) {
    // The index is a position in itemDics, so it fits the entries only while At counts in the
    // order that Build iterates.
    const auto& [id, item] = GameMgr::Instance().itemDics.At(index);
    SelectItemName->Set(item->GetItemName());
    SelectItemIcon->sprite = GameMgr::GetItemIcon(id);
    SelectItemCardType->Set(item->GetCardType());
    SelectItemDes->Set(item->GetItemLibraryDes());
    // The height must fit the new text before the view scrolls back to its start.
    SelectItemDes->FitHeight();
    SelectItemDes->node->GetInParents<ScrollView>()->ScrollToStart();
  }

 private:
  void Describe(Fields& fields) override {
    ListPage::Describe(fields);
    FIELDS(IconContents, SelectItemName, SelectItemIcon, SelectItemDes, SelectItemCardType, PageName, PrePageButton,
           NextPageButton);
  }

  void Build() override {
    for (const auto& [id, item] : GameMgr::Instance().itemDics) {
      // Entries 0, 30, 60 and so on each open a new page. Entry indices run on across pages, so
      // entry 30 is the first on the second page.
      if (Count(entries) % kPerPage == 0) {
        pages.push_back(Instantiate(NeedTemplate("LibraryPage"), IconContents));
        Place(pages.back(), kParked);
      }
      AddEntry("LibraryIcon", pages.back())->ChildAs<Image>(0)->sprite = GameMgr::GetItemIcon(id);
    }
    PrePageButton->clicked.Add({this, &LibraryCtrl::ChangePrePage});
    NextPageButton->clicked.Add({this, &LibraryCtrl::ChangeNextPage});
  }

  // Counts from 0: entry 65 is on page 65 / 30 = 2, which the label shows as 3.
  int CurrentPage() const { return selected / kPerPage; }
  /// From where the page belongs.
  static void Place(Node* page, Vec2 offset) { page->Get<Box>()->SetOffset(offset); }

  void TurnTo(int page) {
    // A page out of range is ignored, so the buttons do nothing at either end.
    if (page >= 0 && page < Count(pages)) Select(page * kPerPage);
  }

  void Refresh() override {
    // Pages are moved rather than switched off: the current one sits at its place and the others
    // stay parked.
    for (int page = 0; page < Count(pages); ++page) Place(pages[page], page == CurrentPage() ? kZero : kParked);
    PageName->Set(std::to_string(CurrentPage() + 1));
    ChangeItemInfos(selected);
  }

  Node* IconContents = nullptr;
  Text* SelectItemName = nullptr;
  Image* SelectItemIcon = nullptr;
  Text* SelectItemDes = nullptr;
  Text* SelectItemCardType = nullptr;
  Text* PageName = nullptr;
  Button* PrePageButton = nullptr;
  Button* NextPageButton = nullptr;
  std::vector<Node*> pages;
};
REGISTER_CLASS(LibraryCtrl);

}  // namespace
