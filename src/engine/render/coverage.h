#pragma once

#include "engine/render/draw_list.h"

/// The canvas area that the batch's triangles cover within its clip and the canvas, counting overlaps each time.
double CoveredArea(const DrawList& list, const DrawList::Batch& batch);
/// The same for triangles of `indices` over `points`, within `clip` and the canvas.
double CoveredArea(std::span<const DrawList::Point> points, std::span<const int> indices, const Rect& clip);
