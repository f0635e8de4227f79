#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace {

/// Fades the image, text or sprite of its node in or out whenever it is enabled.
class DoFade final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(FadeIn, time);
  }

  void OnEnable() override {
    Fade(node->Get<Graphic>());
    Fade(node->Get<SpriteRenderer>());
  }

 private:
  void Fade(auto* picture) const {
    if (picture) TweenFade(picture, FadeIn ? 1 : 0, time).RealTime();
  }

  bool FadeIn = false;
  float time = 0.5f;
};
REGISTER_CLASS(DoFade);

}  // namespace
