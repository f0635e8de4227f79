#pragma once

#include <optional>

#include "combat/model/entity.h"
#include "core/pool/object_pool.h"
#include "engine/base/signal.h"

/// What an area does. Times are in seconds, and a pass whose interval is 0 runs at every step.
struct AreaInfo {
  static constexpr float kForever = -1;

  /// The source of its buffs; may be null.
  IHitbrodercaster* area_creater = nullptr;
  float area_range = 0;
  /// It is drawn at this times its range.
  float area_perScaleRange = 1;
  /// At least 0.1, or `kForever`.
  float area_duration = 0;
  /// Before anything happens. Below 0.1 there is none.
  float area_delay = 0;
  /// Of a `CustomArea`'s `onLoop`.
  float area_interval = 0;

  /// With none, it deals no damage.
  DmgInfoPtr area_dmg_info{};
  float area_dmg_interval = 0;

  std::optional<BuffId> area_buff_Name{};
  float area_buff_interval = 0;
  /// Percent; one roll decides for everyone inside.
  int area_buff_chance = 0;
  int area_buff_level = 0;
  /// The buff's duration, in its own unit.
  int area_buff_frame = 0;

  /// Draws enemies in at about 1.5 times this a second; below 0 it drives them out.
  float area_grativation = 0;
  /// It draws the player too.
  bool ToPlayer = false;

  int area_heal_Value = 0;
  float area_heal_interval = 0;

  Vec2 moveDirection = kZero;
  float moveSpeed = 0;
  float moveTime = 0;
};

/// A pooled zone that pulls, hurts and buffs the enemies inside it, and heals the player.
///
///     OpenArea(kFire, at, {.area_range = 2, .area_duration = 3, .area_dmg_info = record, .area_dmg_interval = 0.2f});
class Area : public Entity {
 public:
  /// Place it first.
  virtual void Active(const AreaInfo& request);
  void OnUpdate(float deltaTime) override;
  /// Ends it, once.
  void Die() override;

  /// After each damage pass, with the number of enemies inside. Lasts until it ends.
  Signal<int> OnHitEnemiesAction;
  AreaInfo info;

 protected:
  void Open(const AreaInfo& request, float scale);
  /// Stops its steps. False if it had ended already.
  bool Close();
  /// True, counting the frame, while the delay lasts.
  bool Waiting();

  float area_duration_timer = 0;

 private:
  void GravityFunc();
  void DmgFunc();
  void BuffFunc();
  void HealFunc();

  // These carry over from one use to the next.
  float gravityTimer = 0, damageTimer = 0, buffTimer = 0, healTimer = 0;
  float delayTimer = 0;
  float moveTimer = 0;
  bool damage = false;
  bool forever = false;
  bool live_ = false;
};

/// An area that circles a node. Set these fields before `Active`.
class SurroundingArea final : public Area {
 public:
  void OnUpdate(float deltaTime) override;

  Node* RotateTransform = nullptr;
  /// Degrees counter-clockwise from up, and degrees a second.
  float startAngle = 0;
  float SurroundSpd = 360;
  float SurroundDistance = 2;
  /// It spirals outward.
  bool LineMove = false;
  float lineMoveSpd = 1;
  bool SelfRotate = false;
  float selfRotateSpd = 360;
};

/// An area that only runs handlers, drawn at half an `Area`'s scale. `Active` clears them, so add them after it.
class CustomArea final : public Area {
 public:
  void Active(const AreaInfo& request) override;
  void OnEnable() override { onStart(); }
  void OnUpdate(float deltaTime) override;
  void Die() override;

  Signal<> onStart, onLoop, onStop;

 private:
  float funcTimer = 0;
};

/// Takes an area from the pool and starts it there. Null, with an error, for a missing template.
template <class T = Area>
T* OpenArea(const PoolKey& key, Vec2 center, const AreaInfo& request) {
  T* area = TakePooled<T>(key);
  if (!area) return nullptr;
  area->node->SetPosition(center);
  area->Active(request);
  return area;
}
