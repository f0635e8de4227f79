#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

struct Brush;

/// What a node of the interface shows in its area: an `Image` or a `Text`, one to a node. A disabled one is neither
/// drawn nor hit.
class Graphic : public Component {
 public:
  void Describe(Fields& fields) override;
  virtual void Paint(const Brush& brush) const = 0;
  /// The page that it mostly draws from.
  virtual int Page() const = 0;

  Color color;
  /// Whether the pointer stops at it, however transparent it is. By default an image does and a text does not.
  bool blocks = false;
};
