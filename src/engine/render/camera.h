#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

/// Looks at the world from its node's position.
class Camera final : public Component {
 public:
  /// The camera that was enabled last, or null.
  static Camera* Main();
  /// The main camera's view; with none, that of a default camera at the origin.
  static View MainView();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Screen points are canvas units: see `kCanvas`.
  Vec2 ScreenToWorld(Vec2 screen) const { return CurrentView().FromCanvas(screen); }
  Vec2 WorldToScreen(Vec2 world) const { return CurrentView().ToCanvas(world); }
  /// The part of the world that it shows.
  Rect Visible() const { return {ScreenToWorld(kCanvas.min), ScreenToWorld(kCanvas.max)}; }
  View CurrentView() const;

  static constexpr float kDefaultHalfHeight = 6.75f;

  /// World units from the middle of the picture to its top.
  float halfHeight = kDefaultHalfHeight;
  /// Shows where nothing is drawn.
  Color background = Color::Hex(0x1b1530);
};
