#include "playtest/content_check.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/engine.h"

Report CheckContent() {
  Engine engine;
  CheckAllContent();
  return Report::object();
}
