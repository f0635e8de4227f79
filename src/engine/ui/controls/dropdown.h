#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"

class Text;
struct Template;

/// A choice among `options`, from a list that opens on a click.
class Dropdown final : public Control {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override { Show(value); }
  void OnDisable() override;

  int Value() const { return value; }
  /// Held to the options. Tells `changed` if the value is new; `Show` tells nobody.
  void Set(int index);
  void Show(int index);

  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> texts);

  /// The button of an option while the list is open, or else null.
  Node* OptionNode(int index) const;

  /// Shows the chosen option.
  Text* caption = nullptr;
  Signal<int> changed;

 private:
  void Activate() override;
  void AddOption(int index);
  void PlaceList();
  void Close();

  std::vector<std::string> options;
  int value = 0;
  /// Inactive until it opens. It has a `Canvas` and a `ColumnLayout` that fits its height.
  Node* list = nullptr;
  /// A `Toggle` with a `Text` below it, made in the list for each option.
  const Template* option = nullptr;

  /// Covers the screen behind the open list, to close it on a click elsewhere.
  Node* backdrop_ = nullptr;
};
