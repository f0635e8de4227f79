/*
 * Chains tweens when the piece is enabled: an accelerating fall to its place, then for each bounce
 * a way back and a return. Disabling it stops them midway, and enabling it again starts from where
 * it stands.
 */
#include "engine/assets/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"

namespace {

/// Lets a piece of the interface fall to its place, and bounce ever less.
class DoDrop final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(endPos, dropTime, BounceCount, baseBounceDis);
  }

  void OnEnable() override {
    // The bounces go back along the line of the fall, whatever its direction.
    const Vec2 down = Normalized(endPos - node->LocalPosition());
    const Sequence fall = Sequence(this).Append(Slide(endPos, dropTime).Ease(Ease::InCirc));
    for (int bounce = 1; bounce <= BounceCount; ++bounce) {
      // By default the half-bounces last about 0.083, 0.042 and 0.028 seconds, and reach 100, 50
      // and 33 units.
      const float seconds = dropTime / BounceCount / 2 / bounce;
      fall.Append(Slide(endPos - down * (baseBounceDis / bounce), seconds).Ease(Ease::OutCirc));
      fall.Append(Slide(endPos, seconds).Ease(Ease::InCirc));
    }
  }

  void OnDisable() override { KillTweens(this); }

 private:
  Tween Slide(Vec2 to, float seconds) {
    Box* box = node->GetOrAdd<Box>();
    return TweenProperty(
        box, [box] { return box->Offset(); }, [box](Vec2 offset) { box->SetOffset(offset); }, to, seconds);
  }

  /// From its anchor.
  Vec2 endPos = kZero;
  float dropTime = 0.5f;
  int BounceCount = 3;
  /// The first bounce's height.
  float baseBounceDis = 100;
};
REGISTER_CLASS(DoDrop);

}  // namespace
