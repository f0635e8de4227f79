#pragma once

#include <memory>
#include <optional>
#include <string>

#include "combat/grid/cell_kind.h"
#include "combat/model/entity.h"
#include "core/events/events.h"
#include "engine/base/color.h"

class BaseStatScobj;
class Image;
class SpriteRenderer;

/// The character that the user steers. The engine steps it, not the update loop, and it ticks its items in turn.
///
/// It is immune in two ways. `Entity::ImmuneCount`, which skills raise, only keeps enemy bodies and shots from reaching
/// it. Its own `ImmuneCount()` is what `OnHit` asks.
class Rouge_Player final : public Entity {
 public:
  enum class SpecialValue { EnemyPower, EnemySpawnSpeed, EnemyGlobalTime, TurnSpeed, Grip, MoveSpeedBouns };

  /// From this `ImmuneCount()` on no hit lands. Below it, those that ignore immunity do.
  static constexpr int kInvulnerable = 100;

  void OnCreate() override;
  /// Gives it its stats and its item container, and brings it to life.
  void OnInitialized(const BaseStatScobj* character, const BaseStat& bonuses);
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;
  void OnDestroy() override;

  /// Puts it there without counting the way as walked.
  void PlaceAt(Vec2 position);
  /// Whether movement is held; switches between running and standing when that changes.
  bool CheckMoving();
  bool IsMoving() { return CheckMoving(); }
  /// One step of a glide that the input only steers, and that bounces off walls.
  void OnSpecialMoving(float deltaTime);

  /// Dashes along a unit vector, across walls if there is ground beyond. Without `cost` it needs and takes no charge.
  void UseDash(Vec2 dir, bool cost);
  float DashRecoverTime() const { return std::max(0.25f, dashRecoverTime); }

  /// True when it lost health and survived.
  bool OnHit(const DmgInfoPtr& info) override;
  /// Carries it about `value` units, unless its movement is forbidden.
  void OnKnock(float value, Vec2 dir) override;
  /// Opens the window of that many seconds in which further hits do not land.
  void PlayHurtAnim(float ignoreTime);
  int ImmuneCount() const { return inummCount; }
  void AddImmuneCount(int amount);
  /// No hit lands for that long, in game time.
  void MakeInvulnerable(int milliseconds);

  /// Puts a buff into its own manager, which nothing steps. Buffs that come with a hit do not reach it.
  void AddBuff(IHitbrodercaster* hiter, BuffId buffID, int Duration, int level);

  /// The dodge roll.
  bool CheckAvoid() const;
  /// Rolls the block, and gives the damage that it and the armour leave.
  int ReduceDmg(const DmgInfo& info) override;
  /// The share of a hit that armour and the run's damage reduction let through.
  float GetDmgReduce() const;

  /// A value below 0 is ignored while it is invulnerable.
  void SetHp(int value) override;
  /// For display, so never below 0.
  Gauge playerhp() const { return {std::max(0, Hp()), MaxHp()}; }
  /// Heals by an amount, or by a share of `MaxHp`, times the run's `RecoverHpBouns`. `healer`, if any, is credited.
  void HealHp(int amount, IHitbrodercaster* healer);
  void HealHp(float share, IHitbrodercaster* healer);

  void OnLevelUp() override;
  void GetRandomStat() override;
  void OnStatValueChanged(StatName stat, int change) override;
  void OnTempStatValueChanged(StatName stat, int change) override;

  // For separately loaded code, whose keys are the numbers of a `StatName`, an `ExtraStat` or a `SpecialValue`.
  void AddStatValue(int key, int value);
  void AddTempStatValue(int key, int value);
  int GetStatValue(int key) const;
  int GetBaseStatValue(int key) const;
  float GetExtraValue(int key) const;
  void AddExtraValue(int key, float value);
  float GetSpecialValue(int key) const;
  /// Adds to it.
  void SetSpecialValue(int key, float value);
  void AddItemCD(Node* widget);
  void RemoveItemFromStore(const std::string& id);

  /// Dead, or not in a run: it neither acts nor can be hit.
  bool die = true;
  const BaseStatScobj* orignal_stat = nullptr;
  SpriteRenderer* spriteRenderer = nullptr;
  /// Shows `ImmuneCount()` by its colour; may be null.
  Image* ImmuneImg = nullptr;
  /// On top of the reach of some items.
  float attack_range = 0;

  int currentDashCount = 0;
  int MaxDashCount = 3;
  /// Seconds.
  float DashTime = 0.5f;
  float dashRecoverTime = 2;
  /// Of the current or last dash; already set when `DashStarted` is raised.
  Vec2 DashEndPoint = kZero;

 private:
  // player.cpp
  void CollectPickUps();
  void ListenToRun();
  void GameStart();
  void GameOver(const ItemTable& items);
  void GameWin(const ItemTable& items);

  // player_movement.cpp
  void Move(float deltaTime);
  void OnMoving(float deltaTime);
  void SlideAlongWall(Vec2 heading, float distance);
  void SlideRoundCorner(Vec2 heading, float distance);
  void Drift(float deltaTime);
  void StepKnockBack(float deltaTime);
  /// A step of one's own lets the cell act before it arrives; a drift arrives first.
  enum class Order { CellFirst, MoveFirst };
  /// Goes to a walkable point, and lets the ground there act.
  void StepOnto(Vec2 target, float deltaTime, Order order = Order::CellFirst);
  void Face(Vec2 heading);
  float Speed() const { return MoveSpeed() * moveSpeedBouns; }

  // player_dash.cpp
  void RechargeDash(float deltaTime);
  /// `secondsLeft` is the wait for the next charge; none when there is nothing to wait for.
  void ShowDashCharges(std::optional<float> secondsLeft) const;
  void PuffSmoke() const;
  void SpawnShadow();

  // player_damage.cpp
  void CheckContact();
  void CheckEnemyShot();
  /// These end a hit that did no harm, and one that took the last health.
  bool Shrug(const EntityEvents::HitEvent& how, const DmgInfoPtr& info, float window);
  bool FaceDeath(const DmgInfoPtr& info);
  void KnockBy(const DmgInfo& info);

  // player_stats.cpp
  void lifeRegeneration(float deltaTime);
  void HealBy(float amount, IHitbrodercaster* healer);
  void ChangeStat(const StatInfo& info);
  void ChangeTempStat(const StatInfo& info);
  void ShowHpChange(int change);
  void ShowNumber(const std::string& number, Color color) const;
  void ShowWord(const std::string& word) const;
  // What the player says of a hit that it shrugged off.
  void OnDef(const DmgInfoPtr& /*info*/) {}
  void OnDodge(const DmgInfoPtr& info);
  void OnMissDamage(const DmgInfoPtr& info);
  void OnMissDie(const DmgInfoPtr& info);

  std::shared_ptr<Rouge_Item_Mgr> items_;
  /// Not the entity's `m_buffmgr`, which stays null.
  std::shared_ptr<BuffMgr> m_buffMgr;
  CellVisit cellVisit_;
  /// Where it was after the last frame.
  Vec2 prePos = kZero;
  bool moving = false;
  /// Seconds toward the next dash charge, and the next regeneration.
  float dashingTimer = 0;
  float lifeRecoverTimer = 0;

  int inummCount = 0;
  /// Of the last hit, for its floating number.
  std::string DmgReduceRate = "（x1）";
  bool block = false;

  Vec2 knockDir = kZero;
  /// Units a second, and seconds left.
  float knockPower = 0;
  float knockTime = 0;
};
