#pragma once

#include <memory>
#include <span>
#include <vector>

#include "combat/model/base_stat.h"
#include "combat/model/hit_contracts.h"
#include "core/events/event_bus.h"
#include "core/loop/updatable.h"
#include "engine/base/numbers.h"
#include "engine/scene/node.h"

class AudioSource;
class BuffMgr;
class Collider;
class Rouge_Item_Mgr;
class Spirate_player;

/// Whatever fights, is fought or is collected. It does nothing by itself: a subclass registers to be stepped, and gives
/// itself stats and buffs if it needs them.
///
/// The update loop reads its liveness, its node and its steps' table together, so they start one cache line.
class alignas(kCacheLine) Entity : public Component, public IUpdate, public IHitbrodercaster, public IHitReciver {
 public:
  using EntityType = ::EntityType;

  void Describe(Fields& fields) override;

  Entity* HitSource() const final { return const_cast<Entity*>(this); }
  Entity* RecieverSource() const final { return const_cast<Entity*>(this); }
  // Itself, seen through each side of a hit.
  IHitbrodercaster* hitbrodercaster() { return this; }
  IHitReciver* hitreciver() { return this; }
  int Value() const final { return caseDamge; }
  void SetValue(int total) final { caseDamge = total; }

  /// The damage left after the reduction for its tag. May be 0 or less.
  virtual int ReduceDmg(const DmgInfo& info);
  virtual void Die() {}
  /// Flings it off along a unit vector and then lets it die. `item`, if any, is credited with the kill.
  virtual void OutScreen(Vec2 direction, IHitbrodercaster* item);

  /// Something else, such as a freeze or a fear, takes over its movement, and hands it back.
  virtual void ChangeToForceActionMode() {}
  virtual void ChangeToNormalActionMode() {}

  virtual void OnStatValueChanged(StatName /*stat*/, int /*change*/) {}
  virtual void OnTempStatValueChanged(StatName /*stat*/, int /*change*/) {}
  /// From its `BaseStat`, when a value that the entity keeps may have changed; `forGood` when the block stops telling.
  void ForgetKeptStats(bool forGood = false) {
    moveSpeedFrom_ = nullptr;
    statsUntold_ = statsUntold_ || forGood;
  }
  virtual void OnLevelUp() {}
  virtual void GetRandomStat() {}
  /// Makes it go for `tr` for that many frames; no kind does yet.
  virtual void ForceTarget(Node* /*tr*/, int /*frame*/) {}

  // These do nothing without a `m_buffmgr`, and an immune entity takes no buff.
  void AddBuff(IHitbrodercaster* source, BuffId id, int duration, int level, bool spread = false) override;
  void RemoveBuff(BuffId id) override;
  void AddImmuneBuffs(BuffId id, int count, bool dispel);
  void RemoveImmuneBuffs(BuffId id, int count);
  void RemoveAllImmuneBuff();

  // Stats, which need a `m_baseStat`. Most read base plus temporary, and a `Set` writes the base. For a relative change
  // use the `Add`, which leaves a running temporary bonus temporary.
  int Stat(StatName stat) const { return m_baseStat->GetStatValue(stat); }
  int BaseStatOf(StatName stat) const { return m_baseStat->GetBaseStatValue(stat); }
  void SetStat(StatName stat, int value) { m_baseStat->SetStatValue(stat, value); }
  void AddStat(StatName stat, int amount) { m_baseStat->ChangeStatValue(stat, amount); }

  int Hp() const { return Stat(StatName::stat_current_hp); }
  int MaxHp() const { return Stat(StatName::stat_max_hp); }
  int Attack() const { return Stat(StatName::stat_attack); }
  int Armor() const { return Stat(StatName::stat_armor); }
  int CritChance() const { return Stat(StatName::stat_crit_chance); }
  int Luck() const { return Stat(StatName::stat_luck); }
  int Level() const { return Stat(StatName::stat_level); }
  int ProjPrecing() const { return Stat(StatName::stat_proj_pirecing); }
  int ProjCount() const { return BaseStatOf(StatName::stat_proj_count); }
  int Dodge() const { return BaseStatOf(StatName::stat_dodge); }
  int LifeRegeneration() const { return BaseStatOf(StatName::stat_life_regeneration); }
  float CritDmg() const { return Factor(StatName::stat_crit_damage); }
  float AttackSpeed() const { return Factor(StatName::stat_attack_speed); }
  /// Kept from one change of the stat, or of `m_baseStat`, to the next, since every walker reads it every step.
  float MoveSpeed() const;
  float AttackRange() const { return Factor(StatName::stat_attack_range); }
  float AttackKnockBack() const { return Factor(StatName::stat_knockback); }
  float SpriteScale() const { return Factor(StatName::stat_sprite_basescale); }
  float ActualSpd() const { return std::min(AttackSpeed(), 2.f); }
  bool IsHalfHp() const { return MaxHp() / 2 >= Hp(); }
  /// The scale at which it is drawn.
  float Size() const { return SpriteScale() * (Stat(StatName::stat_size) + 100) / 100; }
  /// The body's width.
  float ActualSize() const { return std::max(0.25f, 1 + BaseStatOf(StatName::stat_size) / 100.f); }
  float ActuallySize() const { return ActualSize(); }
  float ColliderRadius() const { return ActualSize() / 2; }

  /// Held to the base maximum; may go below 0.
  virtual void SetHp(int value) { SetStat(StatName::stat_current_hp, value); }
  void SetMaxHp(int value) { SetStat(StatName::stat_max_hp, value); }
  void SetAttack(int value) { SetStat(StatName::stat_attack, value); }
  void SetArmor(int value) { SetStat(StatName::stat_armor, value); }
  void SetLevel(int value) { SetStat(StatName::stat_level, value); }
  void SetMoveSpeed(float value) { SetStat(StatName::stat_move_speed, Cut(value * 100)); }

  void AddHp(int amount) { SetHp(SaturatingAdd(Hp(), amount)); }
  void AddMaxHp(int amount) { AddStat(StatName::stat_max_hp, amount); }
  void AddAttack(int amount) { AddStat(StatName::stat_attack, amount); }
  void AddArmor(int amount) { AddStat(StatName::stat_armor, amount); }
  void AddCritChance(int amount) { AddStat(StatName::stat_crit_chance, amount); }
  void AddLuck(int amount) { AddStat(StatName::stat_luck, amount); }
  void AddLevel(int amount) { AddStat(StatName::stat_level, amount); }
  void AddProjPrecing(int amount) { AddStat(StatName::stat_proj_pirecing, amount); }
  void AddProjCount(int amount) { AddStat(StatName::stat_proj_count, amount); }
  void AddDodge(int amount) { AddStat(StatName::stat_dodge, amount); }
  void AddLifeRegeneration(int amount) { AddStat(StatName::stat_life_regeneration, amount); }
  void AddCritDmg(float amount) { AddFactor(StatName::stat_crit_damage, amount); }
  void AddAttackSpeed(float amount) { AddFactor(StatName::stat_attack_speed, amount); }
  void AddMoveSpeed(float amount) { AddFactor(StatName::stat_move_speed, amount); }
  void AddAttackRange(float amount) { AddFactor(StatName::stat_attack_range, amount); }
  void AddAttackKnockBack(float amount) { AddFactor(StatName::stat_knockback, amount); }

  Name Entity_ID() const { return m_baseStat->Stat_ID; }
  Vec2 Position() const { return node->Position(); }
  float Grip() const { return std::clamp(grip, 0.2f, 5.f); }
  float TurnSpeed() const { return std::clamp(grip / 2, 0.2f, 1.f); }
  bool IsImmune() const { return ImmuneCount > 0; }
  bool forbiddenMove() const { return forbiddenMoveCount > 0; }
  bool OpenColliderDamage() const { return collider_dmg_int <= 0; }

  /// Scales the node to `Size`, at once or over `seconds`.
  virtual void SetSize() { node->SetScale(Size()); }
  void SetSize(float seconds);
  /// Pushes it at `velocity` for one step, unless it walks and the ground there is impassable.
  void SetForce(Vec2 velocity, float deltaTime);
  /// Turns it over `seconds` to face `direction`, plus `imageAngle` degrees for a drawing that is not drawn facing
  /// right.
  void DoLookAt(Vec2 direction, float seconds, float imageAngle = 0, float delay = 0);
  void RotateSelf(float degrees) { node->Rotate(degrees); }
  /// Counter-clockwise, unlike `StaticFunc::RotateAround`: up turned by 90 is left.
  static Vec2 RotateAround(Vec2 dir, float angle) { return Rotated(dir, angle); }
  /// The enemies within `dis` of it, nearest first, in the part of the caller's buffer that they fill.
  std::span<Collider*> GetEnemyAroundSelf(float dis, std::span<Collider*> collider2Ds) const;
  /// Forgets the kind of cell that it was in, and for how long.
  void LeaveGrid() {
    CurrentGridTag = {};
    CurrentGridTime = CurrentGridTimer = 0;
  }

  /// Finds the node's sound source, which `PlayAudio` plays at `volume` times the effects' volume.
  void CheckHasAudio();
  void PlayAudio(float volume = 1);

  /// Its own bus, for what it does and suffers in a fight.
  EventManager eventManager;
  /// Only the player has one.
  Rouge_Item_Mgr* m_item_mgr = nullptr;
  AudioSource* audioSource = nullptr;
  /// What a homing flight follows.
  Node* targetTrans = nullptr;
  std::vector<Name> EntitySpecialTags;

  EntityType entityType = EntityType::Player;
  bool IsBoss = false;
  /// An enemy's shot ends when it touches the player.
  bool DieWhenHit = true;
  /// The damage credited to it; for a coin, its worth.
  int caseDamge = 0;
  /// Extra knock-back of its shots, items and skills.
  float KncokBack = 0;
  /// A counter for its states to use as they like.
  int innummeCounter = 0;

  // Hold counts: each holder adds when it starts and takes as much away when it ends.
  int ImmuneCount = 0;
  int forbiddenMoveCount = 0;
  /// While above 0, touching it does no harm.
  int collider_dmg_int = 0;

  // The share of each kind of damage that it does not take.
  float meleeDamageReduce = 0;
  float rangedDamageReduce = 0;
  float miniondamageReduce = 0;
  float elementalDmgReduce = 0;
  float explosionDamageReduce = 0;
  float specialDamageReduce = 0;

  // Walking, and the ground's effects on it.
  float moveSpeedBouns = 1;
  Name CurrentGridTag;
  float CurrentGridTime = 0;
  float CurrentGridTimer = 0;

  void SetBaseStat(std::shared_ptr<BaseStat> stat) { m_baseStat = std::move(stat); }

 private:
  float Factor(StatName stat) const { return Stat(stat) / 100.f; }
  void AddFactor(StatName stat, float amount) { AddStat(stat, Round(amount * 100)); }

 public:
  // What a walker's every step reads comes last, from the start of a cache line, so that a subclass can put its own
  // step fields right after them and the update loop fetch them all as two lines.
  alignas(kCacheLine) std::shared_ptr<BaseStat> m_baseStat;
  std::shared_ptr<BuffMgr> m_buffmgr;
  Spirate_player* spirate_Player = nullptr;
  Vec2 CurrentDirection = kZero;
  float grip = 0;

 private:
  mutable float moveSpeed_ = 0;
  /// The block that `moveSpeed_` was read from; null when it must be read again.
  mutable const BaseStat* moveSpeedFrom_ = nullptr;
  /// Its block no longer tells it of changes.
  bool statsUntold_ = false;

 public:
  /// Set when it begins to die, so that it dies once.
  bool HasDie = false;
};
