/*
 * Carries the behavior that the menu's list pages share: opening, closing and selecting. OnStart
 * lets the subclass build its entries first, then selects entry 0, which triggers the first
 * Refresh.
 */
#include "game/menu/list_page.h"

#include "engine/assets/fields.h"
#include "engine/ui/controls/button.h"
#include "game/menu/main_page.h"

void ListPage::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(OpenBtn, CloseBtn, SelectTr);
}

void ListPage::OnStart() {
  OpenBtn->clicked.Add({this, &ListPage::OpenPanel});
  CloseBtn->clicked.Add({this, &ListPage::ClosePanel});
  Build();
  // Refresh needs a selected entry, so an empty page neither listens for language changes nor
  // selects anything.
  if (entries.empty()) return;
  MainPageCtrl::Instance()->OnLanguageChange.Add({this, &ListPage::OnLanguageChanged});
  Select(0);
}

void ListPage::OpenPanel() {
  // OpenPage also fails when this page is the open one, and ClosePanel then closes it; if another
  // page holds the lock, ClosePanel does nothing.
  if (!MainPageCtrl::Instance()->OpenPage(*this)) ClosePanel();
}

void ListPage::ClosePanel() { MainPageCtrl::Instance()->ClosePage(*this); }

Node* ListPage::AddEntry(const char* templateName, Node* parent) {
  Node* entry = Instantiate(NeedTemplate(templateName), parent);
  // The index is captured before the entry is appended, so it equals the entry's position.
  entry->GetInChildren<Button>()->clicked.Add({this, [this, index = Count(entries)] { Select(index); }});
  return entries.emplace_back(entry);
}

void ListPage::Select(int index) {
  selected = index;
  SelectTr->SetParent(entries[index], Keep::Local);
  Refresh();
}
