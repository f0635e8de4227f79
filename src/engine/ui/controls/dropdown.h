#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"

class Box;
class Text;
struct Template;

/// A choice among `options`, from a list that opens on a click.
class Dropdown final : public Control {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override { Show(value); }
  void OnFrame() override;
  /// Escape closes the list after the frame, so that whatever else listens to it this frame still sees it open.
  void OnAfterFrame() override;
  void OnDisable() override;

  int Value() const { return value; }
  /// Held to the options. Tells `changed` if the value is new; `Show` tells nobody.
  void Set(int index);
  void Show(int index);
  /// Shows a text in place of the chosen option, until the next `Show`.
  void ShowText(const std::string& text);

  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> texts);

  /// The button of an option while the list is open, or else null.
  Node* OptionNode(int index) const;

  bool IsOpen() const;
  void Close();

  Signal<int> changed;

 private:
  void Activate() override;
  void FillList();
  void PlaceList();

  std::vector<std::string> options;
  int value = 0;
  /// Shows the chosen option.
  Text* chosen = nullptr;
  /// Inactive until it opens: a `Canvas` with a clear image over the whole screen, so that a click elsewhere closes it.
  Node* popup = nullptr;
  /// In the popup, with a `ColumnLayout` that fits its height.
  Box* list = nullptr;
  /// A `Toggle` with a `Text` below it, made in the list for each option.
  const Template* option = nullptr;

  Vec2 openedAt_ = kZero;
};
