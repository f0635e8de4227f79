#pragma once

#include <array>

#include "combat/model/damage_info.h"
#include "core/loop/updatable.h"
#include "core/pool/object_pool.h"
#include "engine/base/color.h"
#include "engine/base/signal.h"

class LineRenderer;

/// A laser's shot.
///
///     TakePooled<CustomLaser>(kCustomLaser)->Init({.start = muzzle, .direction = aim, .length = 8, .dmg = record});
struct Beam {
  Vec2 start = kZero;
  /// A unit vector.
  Vec2 direction = kZero;
  float length = 0;
  DmgInfoPtr dmg{};
  /// At its widest. Only its look: it hits along a line.
  float width = 0.5f;
  float seconds = 0.5f;
};

inline const PoolKey kCustomLaser{"Partical/Laser/customLaser"};
inline const PoolKey kContinuousLaser{"Partical/Laser/1111"};

/// What the two pooled lasers share. A colour stays until another is set.
class Laser : public Component, public IUpdate {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  void SetIce() { Paint(IceColor); }
  void SetFire() { Paint(FireColor); }
  void SetThunder() { Paint(ThunderColor); }
  void SetNormalColor() { Paint(NormalColor); }
  void SetLunar() { Paint(LunarColor); }
  void SetLineRenderColor(Color start, Color end);

  /// Ends it, once.
  virtual void Die() = 0;

  // Both last for one shot.
  Signal<> OnDisableAction;
  /// After a strike, whether or not it hit anything.
  Signal<> OnApplyDmgAction;
  /// The length that hurts; `Init` sets it to the beam's.
  float actualLenth = 0;

 protected:
  LineRenderer& Line() const;
  void Open(const Beam& beam, float volume);
  /// Stops its steps. False if it had ended already.
  bool Close();
  void Place(Vec2 start);
  void SetWidth(float width);
  Vec2 End() const { return beam_.start + beam_.direction * beam_.length; }
  static void SpawnHit(Vec2 position);

  Beam beam_;
  float timer = 0;
  bool live_ = false;

 private:
  /// The colours of the start and the end.
  using Preset = std::array<Color, 2>;

  void Paint(const Preset& preset) { SetLineRenderColor(preset[0], preset[1]); }

  Preset IceColor, FireColor, ThunderColor, NormalColor, LunarColor;
  /// Optional children that sit on the beam's ends, scaled to its width and tinted like it.
  Node* startFlare = nullptr;
  Node* endFlare = nullptr;
};

/// Opens, strikes once at half its time, and closes.
class CustomLaser final : public Laser {
 public:
  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  void Die() override;

  void Init(const Beam& beam);
  /// For this shot, its emission swells from `min` to `max` as it opens; that widens its halo.
  void SetMat(float min, float max);

  /// After a hit that did not kill, and after one that did. They last for one shot.
  Signal<const DmgInfoPtr&> OnHitAction, OnKillAction;

 private:
  void TakeDamage();

  float plainGlow_ = 0;
  float leastEmission_ = 0, mostEmission_ = 0;
  bool takeDmg = false;
};

/// A held, pulsing beam. It strikes at once and then at every second interval, as many times as intervals fit in its
/// time. What hurts is measured back from its end.
class ContinuousLaser final : public Laser {
 public:
  void OnUpdate(float deltaTime) override;
  void Die() override;

  void Init(const Beam& beam, float atkInterval);
  /// Its start circles the point, clockwise from up in degrees, while it keeps its direction.
  void SetRotateAroundPoint(Vec2 center, float startAngle, float spd, float axisRadius);

  /// After a hit that did not kill. Lasts for one shot.
  Signal<const DmgInfoPtr&> HitAction;

 private:
  void Pulse(float deltaTime);
  void TakeDamage();

  float interval = 0;
  int maxAtkCount = 0;
  int atkCounter = 0;
  bool ReadyToEnd = false;
  /// In the widening half of a pulse.
  bool isScale = false;

  bool RotateAround = false;
  Vec2 RotateAroundCenter = kZero;
  float RotateAroundAngle = 0, RotateAroundSpd = 0, RotateAroundRadius = 0;
};
