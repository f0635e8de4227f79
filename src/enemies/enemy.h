#pragma once

#include <initializer_list>
#include <memory>

#include "combat/model/entity.h"
#include "enemies/fsm/state.h"

class BaseStatScobj;
class DmgText;
class FSMBase;
class SpriteRenderer;

/// The base of every enemy and boss. One object serves many lives: each spawn takes it from the pool and calls `Init`.
class Rouge_Enemy : public Entity {
 public:
  // What its every step reads comes first, right after what the entity's does, so that the update loop can fetch
  // them ahead together.
  /// Without one, as on a boss, it ignores knocks and mode changes.
  std::unique_ptr<FSMBase> m_fsm;

 private:
  DmgText* m_dmgtext = nullptr;

 public:
  std::span<const std::byte> StepFields() const { return FieldsFrom(m_baseStat, m_dmgtext); }
  /// The machine and its state that a step ticks, the animator that it turns and the buffs that it counts down.
  void FetchBehind(StepHook hook, int hop) const;

  Rouge_Enemy();
  ~Rouge_Enemy() override;

  void OnCreate() override;
  /// Its own bus goes quiet with it, so nobody hears a destroyed enemy again.
  void OnDestroy() override;

  /// Starts a life at `level`. The object keeps the config of its first life.
  virtual void Init(BaseStatScobj* config, int level);

  /// True when the hit landed and the enemy survived it.
  bool OnHit(const DmgInfoPtr& info) override;
  void OnKnock(float value, Vec2 dir) override;
  virtual void GetKnocked(const Knock& knock);
  void Die() override;

  void OnUpdate(float deltaTime) override;
  void OnFixedUpdate(float deltaTime) override;

  // An enemy with no hit points left dies in place of making these changes.
  void ChangeToForceActionMode() override;
  void ChangeToNormalActionMode() override;
  virtual void ChangeFSMStat(Name statName, Name mechineName = kNormalMechine, const StateParms& values = {},
                             int delay = 0);

  /// Ends the life that `Die` began to end: the manager pays for the kill and pools the object. Die states call it.
  void AnnounceDeath();

  bool IsDie() const { return Hp() <= 0; }
  bool IsEliteEnemy() const { return entityType == EntityType::EliteEnermy; }

  /// A void enemy leaves no reward.
  bool IsVoid = false;
  /// The type of the hit that killed it.
  DamageType LastKillTag = DamageType::Null;
  /// Where it is sliding on ice.
  Vec2 forceDirection = kZero;
  BaseStatScobj* statScobj = nullptr;
  SpriteRenderer* spriteRenderer = nullptr;

 protected:
  /// A kind's override calls `BuildStates` and then this, which scales the stats and enters the default state.
  virtual void OnRebirth(int level);
  /// Sets the stats and the drops for a life at `level`.
  virtual void ScaleStats(int level);
  /// The state that `Die` enters.
  virtual Name DieState() const { return kDieState; }

  /// Gives the new life a buff manager and a machine of these states, the first of them its default.
  void BuildStates(std::initializer_list<Name> states);

  /// For a kind too heavy to be flung off the screen: it takes that share of its maximum health from the item instead.
  void StandFling(IHitbrodercaster* item, float share);

  /// Shows damage overhead. Hits in quick succession add up in one number.
  void ShowDamage(int damage, bool crit);
  // The first hit's number, and a later hit added to it.
  void CreateDmgText(const DmgInfo& info) { ShowDamage(info.dmg_dmg, info.dmg_crit); }
  void UpdateDmgText(const DmgInfo& info) { ShowDamage(info.dmg_dmg, info.dmg_crit); }
  /// Counts down to `DeleteDmgText`.
  void AgeDmgText(float deltaTime);
  /// Lets go of the number, which drifts off and fades by itself.
  void DeleteDmgText();

 private:
  void SetUp(BaseStatScobj* config);
  void ResetForLife();
  /// False if it has no machine or has begun to die, which it does here if it has no hit points left.
  bool TakesOrders();

  void SurviveHit(const DmgInfoPtr& info, int damage);
  void FallToHit(const DmgInfoPtr& info, int damage);
  void RecoilFrom(const DmgInfo& info);

  /// The last life's machine. One of its states may still be on the stack when the object is reborn.
  std::unique_ptr<FSMBase> retiredFsm_;
  int m_dmg = 0;
  float m_dmg_duration = 0;
};
