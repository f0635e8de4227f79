#pragma once

class DrawList;

/// Draws every running `Canvas`.
void DrawScreenUi(DrawList& list);
