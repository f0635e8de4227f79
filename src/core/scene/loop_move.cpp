#include "engine/assets/fields.h"
#include "engine/scene/clock.h"

namespace {

/// Scrolls a decoration for ever. Passing a bound takes the bound off, so it should be one period of the pattern.
class LoopMove final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(moveX, moveY, moveSpdX, moveSpdY, TomaxX, TomaxY, maxX, minX, maxY, minY);
  }

  void OnPhysicsStep() override {
    Vec2 place = node->LocalPosition();
    if (moveX) place.x = Wrapped(place.x + Clock::Delta() * moveSpdX, TomaxX, minX, maxX);
    if (moveY) place.y = Wrapped(place.y + Clock::Delta() * moveSpdY, TomaxY, minY, maxY);
    node->SetLocalPosition(place);
  }

 private:
  static float Wrapped(float value, bool towardMax, float min, float max) {
    if (towardMax) return value >= max ? value - max : value;
    return value <= min ? value - min : value;
  }

  bool moveX = false, moveY = false;
  /// Units a second, signed.
  float moveSpdX = 0, moveSpdY = 0;
  bool TomaxX = false, TomaxY = false;
  float maxX = 0, minX = 0, maxY = 0, minY = 0;
};
REGISTER_CLASS(LoopMove);

}  // namespace
