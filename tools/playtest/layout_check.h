#pragma once

#include <string>

class Engine;

/// Starts a run on each layout of the map, and logs what would keep its waves from reaching the player or the base.
void CheckLayouts(Engine& engine, const std::string& map);
