/*
 * Edits one line of text from the frame's input events while `editing_` is set. `Activate` starts
 * that, and `Take` applies each event and ends it; `Refresh` must follow a change of the text or
 * of `editing_` to keep the label and placeholder right.
 */
#include "engine/ui/controls/text_field.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace {

// Drops the trailing UTF-8 continuation bytes and then the lead byte, so a two-byte letter goes in
// one stroke.
std::string WithoutLastCharacter(std::string text) {
  while (!text.empty() && (text.back() & 0xc0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

void TextField::Describe(Fields& fields) {
  Control::Describe(fields);
  FIELDS(value, maxLength, label, placeholder);
}

void TextField::OnFrame() {
  for (const InputEvent& event : Input::Events()) {
    // Asked for each event, since one may end the editing and the rest of the frame's must then be
    // ignored.
    if (editing_) Take(event);
  }
  if (editing_) Input::ClaimKeyboard();
}

void TextField::OnDisable() {
  Control::OnDisable();
  editing_ = false;
}

void TextField::Take(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  const bool stroke = event.kind == Kind::KeyDown || event.kind == Kind::KeyRepeat;
  // Text is taken whole or not at all: at 79 of 80 bytes a two-byte letter is left out.
  if (event.kind == Kind::Text && Count(value) + Count(event.text) <= maxLength) Set(value + event.text);
  if (stroke && event.key == Key::Backspace) Set(WithoutLastCharacter(value));

  const bool press = event.kind == Kind::TouchDown || (stroke && event.key == Key::MouseLeft);
  if ((stroke && event.key == Key::Enter) || (press && !BoundsOf(node, AreaOf(node)).Contains(event.position))) {
    editing_ = false;
    Refresh();
    // A copy, since a listener may set the text.
    submitted(std::string(value));
  }
}

void TextField::Set(std::string text) {
  if (text == value) return;
  value = text;
  Refresh();
  // Passes the local copy, which stays the same if a listener sets the field again.
  changed(text);
}

void TextField::Activate() {
  editing_ = true;
  Refresh();
}

void TextField::Refresh() {
  if (placeholder) placeholder->SetActive(value.empty() && !editing_);
  if (!label) return;
  label->Set(editing_ ? value + "|" : value);
  // The end, where the typing goes on, stays in view.
  label->align = label->Block().size.x > AreaOf(label->node).Size().x ? Anchor::Right : Anchor::Left;
}

REGISTER_CLASS(TextField);
