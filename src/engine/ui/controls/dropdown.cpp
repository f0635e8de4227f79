/*
 * Opens a popup of option rows on a click and turns a change of a row's toggle into the new value.
 * `Activate` shows the popup first, then fills the list and places it, since the place depends on
 * the filled height. Rows are kept between openings and reused.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

void Dropdown::Describe(Fields& fields) {
  Control::Describe(fields);
  FIELDS(options, value, chosen, popup, list, option);
}

void Dropdown::OnFrame() {
  // Its panel is sliding away.
  if (IsOpen() && node->Position() != openedAt_) Close();
}

void Dropdown::OnAfterFrame() {
  if (IsOpen() && Input::Pressed(Key::Escape)) Close();
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

void Dropdown::Set(int index) {
  const int before = value;
  Show(index);
  // Compared after `Show` has clamped: with three options and 2 chosen, `Set(7)` ends at 2 again
  // and tells nobody.
  if (value != before) changed(value);
}

void Dropdown::Show(int index) {
  // The lower bound is applied last, so that no options, an upper bound of -1, give 0.
  value = std::max(0, std::min(index, Count(options) - 1));
  if (chosen) chosen->Set(options.empty() ? "" : options[value]);
}

void Dropdown::ShowText(const std::string& text) {
  if (chosen) chosen->Set(text);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  Close();
  Show(value);
}

Node* Dropdown::OptionNode(int index) const {
  return IsOpen() && index >= 0 && index < Count(options) ? list->node->Child(index) : nullptr;
}

bool Dropdown::IsOpen() const { return popup && popup->Active(); }

void Dropdown::Activate() {
  if (IsOpen() || !popup || !list || !option) return Close();
  popup->SetActive(true);
  openedAt_ = node->Position();
  FillList();
  PlaceList();
}

void Dropdown::FillList() {
  // Counts on from the rows that exist, so each child of the list must be the row of the option
  // with its index; the listener captures that index for good.
  for (int i = list->node->ChildCount(); i < Count(options); ++i) {
    Toggle* toggle = Instantiate(option, list->node)->GetOrAdd<Toggle>();
    toggle->changed.Add({this, [this, i](bool) {
                           // Closes first, so listeners to `changed` find the list closed. The
                           // toggle's own value is ignored: clicking the chosen row merely closes
                           // the list.
                           Close();
                           Set(i);
                         }});
  }
  for (int i = 0; i < list->node->ChildCount(); ++i) {
    Node* row = list->node->Child(i);
    row->SetActive(i < Count(options));
    // `Show` and not `Set`, which would run the row's listener and so close the list and choose.
    row->Get<Toggle>()->Show(i == value);
    if (Text* label = row->Active() ? row->GetInChildren<Text>() : nullptr) label->Set(options[i]);
  }
}

void Dropdown::PlaceList() {
  const Rect own = AreaOf(node);
  list->SetWidth(own.Size().x);
  UpdateLayouts();
  const Rect field = BoundsOf(node, own);
  const Rect now = BoundsOf(list->node, list->Area());
  // A field from y 200 to 240 with a list 300 high would reach -100 below, so the list's top goes
  // to 540 instead.
  const bool fitsBelow = field.min.y - now.Size().y >= kCanvas.min.y;
  const float top = fitsBelow ? field.min.y : std::min(field.max.y + now.Size().y, kCanvas.max.y);
  list->node->Move({field.min.x - now.min.x, top - now.max.y});
}

void Dropdown::Close() {
  if (popup) popup->SetActive(false);
}

REGISTER_CLASS(Dropdown);
