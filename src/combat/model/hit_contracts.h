#pragma once

#include "combat/buffs/buff_id.h"
#include "combat/model/damage_info.h"
#include "core/serialized_dictionary.h"
#include "engine/base/color.h"
#include "engine/base/numbers.h"

class Entity;
struct Effect;

/// Stat changes by name, stored as two lists. No config holds one.
class ModifiesDic : public SerializedDictionary<std::string, float> {};

/// The source of a hit: an entity, an item or a tower.
class IHitbrodercaster {
 public:
  /// The entity behind it, whose bus hears of its hits: an item's owner. A tower has none.
  virtual Entity* HitSource() const { return nullptr; }

  /// The damage credited to it.
  virtual int Value() const = 0;
  virtual void SetValue(int total) = 0;
  void AddValue(int damage) { SetValue(SaturatingAdd(Value(), damage)); }
  /// What an effect does to the source itself; by default nothing.
  virtual void ChangeBaseStat(const Effect& /*effect*/) {}

  // Those of `HitSource`; 0 and false without one.
  int Attack() const;
  bool OpenColliderDamage() const;

  // Credited to it.
  int HealValue = 0;
  int KillCount = 0;

  // What touching it does.
  int Damage = 0;
  float KnockBack = 0;
  float IgnoreImmuneRate = 0;
  float IgnoreArmorRate = 0;
  /// Milliseconds after a hit in which there is no other.
  int ImmuneTime = 0;
  bool IgnoreAvoid = false;
  bool IgnoreBlock = false;

 protected:
  ~IHitbrodercaster() = default;
};

/// The target of a hit.
class IHitReciver {
 public:
  /// Never null.
  virtual Entity* RecieverSource() const = 0;

  /// True when the hit landed; an enemy gives false for the hit that kills it, and sets `killTarget`.
  virtual bool OnHit(const DmgInfoPtr& /*info*/) { return false; }
  virtual void OnKnock(float /*strength*/, Vec2 /*direction*/) {}

  /// `source` may be null. `duration` is in fixed steps, but for a burn in ticks of damage. A buff that came by
  /// spreading is not announced to its source.
  virtual void AddBuff(IHitbrodercaster* source, BuffId id, int duration, int level, bool spread = false) = 0;
  virtual void RemoveBuff(BuffId id) = 0;

  bool IsElectric() const { return BuffDics.Contains(BuffId::Buff_Electric); }
  bool IsFrozen() const { return BuffDics.Contains(BuffId::Buff_Frozen); }
  bool IsBurning() const { return BuffDics.Contains(BuffId::Buff_Burning); }
  bool IsPuzzle() const { return BuffDics.Contains(BuffId::Buff_Puzzle); }
  bool IsFear() const { return BuffDics.Contains(BuffId::Buff_Fear); }
  bool IsSlower() const { return BuffDics.Contains(BuffId::Buff_Slower); }
  bool IsForceAction() const { return IsFrozen() || IsFear() || IsPuzzle(); }
  bool IsInDebuff() const { return IsSlower() || IsBurning() || IsElectric() || IsFrozen() || IsFear(); }

  // Those of `RecieverSource`.
  Vec2 Position() const;
  int Hp() const;
  int Def() const;
  int Atk() const;
  bool IsImmune() const;
  bool IsFlyingMob() const;
  /// Write the base value.
  void SetDef(int value);
  void SetAtk(int value);

  // Defaults that every target keeps.
  virtual bool ihit_can_be_hit() const { return true; }
  virtual Vec2 ihit_pos() const { return kZero; }
  virtual void ShakeColor(Color /*color*/, float /*duration*/) {}

  /// The buffs that are on it; its `BuffMgr` keeps this.
  BuffSet BuffDics;

 protected:
  ~IHitReciver() = default;
};
