#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "support/run_test.h"

/// A run in which to try an item out.
class ItemTest : public Run {
 protected:
  /// The item acts only when the test says so.
  static Rouge_Item& Hold(Name id, int level = 1) {
    Rouge_Item& item = Give(id, level);
    item.busy = true;
    return item;
  }

  /// An enemy that stands still and outlasts the test.
  static Rouge_Enemy& Dummy(Vec2 at) { return Spawn("Enemy_zombie", {.at = at, .hp = 1'000'000, .still = true}); }
  static int Lost(const Entity& enemy) { return enemy.MaxHp() - enemy.Hp(); }

  /// The instances of one of the item's templates that are showing.
  static std::vector<Node*> Parts(Rouge_Item& item, std::string_view suffix = "") {
    const Name name = item.PartKey(suffix).name;
    std::vector<Node*> parts;
    for (const Renderer* look : Scene::Current().FindAll<Renderer>()) {
      const bool isNew = std::ranges::find(parts, look->node) == parts.end();
      if (look->node->name == name && look->Running() && isNew) parts.push_back(look->node);
    }
    return parts;
  }
};
