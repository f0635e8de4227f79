#pragma once

#include "engine/tween/tween.h"

/// How long a panel takes to come or go.
inline constexpr float kSlideSeconds = 0.34f;
/// Where a panel waits above the screen.
inline constexpr float kPanelClosedY = 1100;

/// Slides a node that has a `Box` to an anchored position, ending any slide that it was making.
///
///     SlideToY(node, kPanelClosedY).RealTime().Then({this, &Shop::OnClosed});
Tween SlideToX(Node* panel, float x, float seconds = kSlideSeconds);
Tween SlideToY(Node* panel, float y, float seconds = kSlideSeconds);
