#pragma once

#include <string>

#include "combat/model/damage_info.h"
#include "core/pool/object_pool.h"

class BezierAnimProj;
class LineRenderer;
class Tower;

// The shots that several kinds and specials share.

/// Sends an arrow high over the field, from the tower's muzzle. `look` ends its template's name.
BezierAnimProj* LobArrow(const Tower& tower, const std::string& look, Vec2 end, DmgInfoPtr record, bool aoe);
/// The same with the arrow's whole template.
BezierAnimProj* LobArrow(const Tower& tower, const PoolKey& look, Vec2 end, DmgInfoPtr record, bool aoe);

/// Flies straight, and bursts at the first enemy or at the end of its time.
struct Shell {
  PoolKey look{}, burstLook{};
  float scale = 1;
  /// These two are in ranges of its tower: a second, and from the burst.
  float speed = 1;
  float splash = 1;
  float seconds = 1;
};
/// `shell` must outlive the flight.
void FireShell(Tower& tower, const Shell& shell, Vec2 muzzle, Vec2 dir, float factor);

/// A new beam with both ends at a point.
LineRenderer* NewBeamLine(Vec2 point);
