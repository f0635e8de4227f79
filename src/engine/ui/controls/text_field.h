#pragma once

#include <string>

#include "engine/ui/controls/button.h"

class Text;
struct InputEvent;

/// One line of typed text. A click starts the editing; Enter or a press elsewhere ends it.
class TextField final : public Control {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override { Refresh(); }
  void OnFrame() override;
  void OnDisable() override;

  const std::string& Value() const { return value; }
  /// Tells `changed` if the text is new.
  void Set(std::string text);

  bool Editing() const { return editing_; }

  Signal<const std::string&> changed;
  /// The editing has ended.
  Signal<const std::string&> submitted;

 private:
  void Activate() override;
  void Take(const InputEvent& event);
  void Refresh();

  std::string value;
  /// In bytes.
  int maxLength = 80;
  Text* label = nullptr;
  /// Optional. Active while the field is empty and not being edited.
  Node* placeholder = nullptr;

  bool editing_ = false;
};
