#pragma once

#include <optional>
#include <string>

#include "combat/model/damage_info.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "items/item/item.h"
#include "player/character/player.h"
#include "support/game_test.h"

struct RunOptions {
  /// The default is open ground from -20 to 20 each way, with spawn points 15 from the middle but no waves.
  std::string map = "Arena";
  /// The default has 100 health, a speed of 5 and no other stat or skill.
  std::string character = "Tester";
  /// With none, there is no class weapon and no class bonus.
  std::optional<int> classIndex{};
  int difficulty = 2;
  int seed = 1;
};

struct SpawnOptions {
  Vec2 at{3, 0};
  /// Both its health and its maximum, in place of those of its level.
  std::optional<int> hp{};
  int level = 1;
  /// It has no speed, and touching it does no harm. It can still be knocked back.
  bool still = false;
};

/// A real run, under way: the player stands at the origin of an empty arena, and the shop does not open by itself.
class Run : public GameTest {
 protected:
  /// A fixture that needs `AddContent` first, or other options for all its tests, overrides this.
  void SetUp() override { Start({}); }
  /// Leaves the run, if there is one, and starts another.
  void Start(const RunOptions& options);

  static Rouge_Player& Player();
  static EnemyCtrl& Horde() { return *EnemyCtrl::Instance(); }
  /// Puts the player there at once.
  static void MovePlayer(Vec2 to);

  // These throw, failing the test, for an id that gives nothing.
  static Rouge_Enemy& Spawn(Name id, const SpawnOptions& options = {});
  /// Buys the item until it has that level.
  static Rouge_Item& Give(Name id, int level = 1);

  /// A hit of exactly `damage`, before the target's own reductions, with no crit or knock-back. Gives what `OnHit`
  /// does.
  static bool Hit(Entity& target, IHitbrodercaster& source, int damage, DamageType tag = DamageType::Melee);
  /// The same from the player.
  static bool Hit(Entity& target, int damage) { return Hit(target, Player(), damage); }
  static void Kill(Entity& target) { Hit(target, Player(), 2 * target.Hp(), DamageType::Item); }

  /// Saves a screenshot.
  static void Shot(const std::string& path);
};
