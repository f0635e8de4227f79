#pragma once

#include "engine/ui/controls/button.h"

class Toggle final : public Control {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override { Show(on); }

  bool On() const { return on; }
  /// Tells `changed` if the value is new; `Show` tells nobody.
  void Set(bool value);
  void Show(bool value);

  Signal<bool> changed;

 private:
  void Activate() override { Set(!on); }

  bool on = false;
  /// Active while it is on.
  Node* mark = nullptr;
};
