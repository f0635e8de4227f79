#pragma once

#include "engine/scene/component.h"

/// Sizes a scrolling list's content, which has a `Box` and a `GridLayout`, to its entries and some room to spare.
class AutoViewPortHeight final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnChildrenChanged() override;

  /// An axis whose entries fit on one line gets no length.
  void SetSize(int count);

 private:
  int XCountPerPage = 1;
  int YCountPerPage = 1;
  bool ChangeX = false;
  bool ChangeY = true;
  float XOffSet = 0;
  float YOffSet = 0;
};
