#pragma once

#include <filesystem>

#include "engine/render/textures.h"

// Pictures of the current scene and its UI, by default at 1920 x 1080, drawn off screen: they need no display and no
// earlier draw.

/// Logs an error and gives an empty bitmap if it cannot draw.
Bitmap TakeScreenshot(Vec2i size = Vec2i(1920, 1080));

/// Writes a PNG, making its folder if need be. Logs an error and gives false if it cannot.
bool SaveScreenshot(const std::filesystem::path& path, Vec2i size = Vec2i(1920, 1080));
