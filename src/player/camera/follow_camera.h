#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// A map's camera. It puts the player on a start point when the run begins, and then eases after it.
class FollowPalyer final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnAfterFrame() override;

  /// Glides to a place within the bounds, and then follows again.
  void ResetPos(Vec2 place);
  /// Follows on from that place.
  void CompletePos(Vec2 place);

 private:
  void OnGameStart();

  /// From the player to the middle of the view.
  Vec2 offset = kZero;
  /// The share of the gap that it closes in a second.
  float camera_lerp_spd = 10;
  /// One is drawn; with none the run starts at the origin.
  std::vector<Node*> starPos;
  /// While the player is outside these on one axis, the camera stands still on that axis.
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;

  Node* player = nullptr;
  bool following_ = false;
};
