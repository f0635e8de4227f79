#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "combat/buffs/buff_id.h"
#include "engine/base/enum_array.h"
#include "engine/base/numbers.h"
#include "engine/base/object_memory.h"

class Buff;
class Entity;
class IHitbrodercaster;

/// The buffs on one entity, for one of its lives: `m_buffmgr = MakeSharedObject<BuffMgr>(this)`, since every fixed
/// step reads the list of every enemy.
class BuffMgr {
 public:
  explicit BuffMgr(Entity* owner) : owner_(owner) {}

  /// Applies the buff, or refreshes it if it is there. `source` may be null.
  void AddBuff(IHitbrodercaster* source, BuffId id, int duration, int level, bool spread);
  void RemoveBuff(BuffId id);
  /// For the owner's death.
  void RemoveAllBuff();
  /// One fixed step of every buff.
  void UpdateBuff(float deltaTime);
  /// Has the processor fetch what `UpdateBuff` reads first, for a walk that updates many to ask ahead: the list's
  /// ends, which may lie across two lines.
  void FetchBuffs() const { FetchAcross(&buffs_, sizeof buffs_); }
  bool ContainsBuff(BuffId id) const { return Find(id) != nullptr; }

  /// Blocks a buff until as many have been taken away again. `dispel` also removes it if it is there.
  void AddImmuneBuffs(BuffId id, int count, bool dispel);
  void RemoveImmuneBuffs(BuffId id, int count);
  void RemoveAllImmuneBuff() { immunities_ = {}; }

 private:
  std::shared_ptr<Buff> Find(BuffId id) const;

  Entity* owner_ = nullptr;
  /// Oldest first.
  std::vector<std::shared_ptr<Buff>> buffs_;
  EnumArray<BuffId, std::optional<int>, kBuffIdCount> immunities_;
};
