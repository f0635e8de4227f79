#pragma once

#include "enemies/enemy.h"

/// What the bosses share. The fight starts when the object is enabled, and its death wins the run. A boss is never
/// knocked or taken over, pays no rewards, and leaves a damage record as the hit made it.
class Boss : public Rouge_Enemy {
 public:
  bool OnHit(const DmgInfoPtr& info) override;
  void OnUpdate(float deltaTime) override;
  void OnFixedUpdate(float deltaTime) override;
  void OutScreen(Vec2 direction, IHitbrodercaster* item) override;

  void GetKnocked(const Knock& /*knock*/) override {}
  void ChangeToForceActionMode() override {}
  void ChangeToNormalActionMode() override {}

 protected:
  /// Takes its stats from the config at "ScriptableObject/Enemies/" + `configName`, scaled by the difficulty.
  void TakeStats(const std::string& configName);
  /// Announces it, and has it stepped until the run ends.
  void EnterFight();
  /// Fades it for an instant, in which it counts as immune.
  void Flash();

  virtual bool Rejects(const DmgInfo& /*info*/) const { return false; }
  /// After a hit that it survived.
  virtual void OnWounded(int damage, bool crit) { ShowDamage(damage, crit); }
  /// At the run's end: it is no longer stepped, and no longer hears of the run's end.
  virtual void OnGameOver();
};

/// A boss's two machines: it rests on "Normal" and performs on "Skill", each skill once a cycle, in random order.
class SkillRotation final : public Object {
 public:
  /// The first of `restStates` is the idle, which the boss enters with `firstRest`.
  void Start(Rouge_Enemy& boss, std::initializer_list<Name> restStates, std::vector<Name> skills, int firstRest);

 private:
  void ChoseSkill();

  Rouge_Enemy* boss_ = nullptr;
  /// Those not yet used in this cycle, and all of them.
  std::vector<Name> skillstrings, skillstring_base;
};

/// Owns a boss's state machine. Made by class name: the boss's id followed by "_Brain".
class Brain : public Object {
 public:
  virtual void Init(Rouge_Enemy& entity, const BaseStatScobj& config) = 0;
  virtual void OnUpdate(float deltaTime) = 0;
};
