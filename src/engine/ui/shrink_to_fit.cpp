#include "engine/assets/fields.h"
#include "engine/ui/box.h"

namespace {

/// Scales its node down while its `Box`, which a layout fits to its children, is wider than `width`.
class ShrinkToFit final : public Component, public ResizeListener {
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(width);
    fields.Check(width > 0, "width", "must be above 0");
  }

  void OnResized() override {
    const float factor = width / std::max(width, AreaOf(node).Size().x);
    node->SetScale(node->Scale() * (factor / factor_));
    factor_ = factor;
  }

  float width = 1;
  float factor_ = 1;
};
REGISTER_CLASS(ShrinkToFit);

}  // namespace
