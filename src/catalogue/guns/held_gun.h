#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"

/// Points a gun that is drawn pointing right along `dir`, with its grip still down.
inline void PointGun(Node* gun, Vec2 dir) {
  gun->SetRotation(AngleOf(dir));
  gun->Get<SpriteRenderer>()->flipY = dir.x < 0;
}
