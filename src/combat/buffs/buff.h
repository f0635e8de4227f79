#pragma once

#include "combat/buffs/buff_id.h"
#include "combat/model/damage_info.h"
#include "core/pool/plain_pool.h"

class BuffMgr;
class Entity;

/// A timed condition on an entity. It comes from the plain pool by its id's name, so `Add` must set up everything.
class Buff : public ICollectable {
 public:
  void OnDispose() override;

  /// The first application.
  virtual void Add(int duration, int level);
  /// An application while it is already there.
  virtual void ReAdd(int /*duration*/, int /*level*/) {}
  /// One fixed step of the owner. By default it only counts the duration down.
  virtual void Update(float deltaTime);
  /// Undoes what `Add` did.
  virtual void Remove() {}

  BuffId buff_ID = BuffId::Buff_Puzzle;
  /// Null once it has been removed.
  BuffMgr* mgr = nullptr;
  /// From the start of its removal, which a listener to that may ask for again.
  bool leaving = false;
  Entity* buff_owner = nullptr;
  /// The source, and the entity behind it. Either may be null.
  IHitbrodercaster* buff_creater_Ihiter = nullptr;
  Entity* buff_creater = nullptr;
  bool buff_isSpread = false;

  /// What is left, and what the first application gave.
  int buff_duration = 0;
  int buff_baseDuration = 0;
  int buff_level = 0;
  /// Its damage or strength.
  int buff_dmg = 0;

 protected:
  /// Takes one off the duration, and removes the buff when none is left.
  void CountDown();
  void LastAtLeast(int duration) { buff_duration = std::max(buff_duration, duration); }
  /// The run's strength of status effects.
  static float DebuffPower();

  // For kinds that react to their owner. The subscriptions end with the buff.
  void AddOnHurtEvent();
  void RemoveOnHurtEvent();
  void AddOnDieEvent();
  virtual void OnHurt(const DmgInfoPtr& /*info*/) {}
  virtual void OnDie(const DmgInfoPtr& /*info*/) {}
};
