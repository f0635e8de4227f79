#pragma once

#include <memory>
#include <optional>
#include <set>

#include "combat/model/hit_contracts.h"
#include "engine/base/handler.h"
#include "engine/scene/node.h"
#include "tower/tower_config.h"

class Spirate_player;
class TowerSp;

/// What a special may ask of the kind that it is on.
enum class TowerTag { Double, ATKONE, Scattor, FrozenPowered, BigFireBall, FireBallSpread, DoubleToE, NanShiZi };

/// A tower of the defence mode. The panel adds one to a new object, calls `Init` and `OnBulid`, and then `OnUpdate` at
/// every frame. A kind supplies `Shoot`.
///
/// Whatever a tower has not launched yet belongs to it, and is dropped at its sale. What is in flight belongs to the
/// shot, and still lands.
class Tower : public Component, public IHitbrodercaster {
 public:
  /// A hit aimed at the boss usually counts for this much.
  static constexpr float kBossFactor = 0.5f;

  void Init(const TowerScobj& config, bool powered);
  void OnDestroy() override;
  virtual void OnBulid(Node* baseObject);
  void OnUpdate(float deltaTime);
  virtual void OnLevelUp();
  virtual void OnSell();

  /// Works out its numbers again, from its level and its bonuses.
  void RefreshInfo();
  bool IsMaxLevel() const { return Level >= MaxLevel; }
  /// In units.
  float actualRange() const;
  DmgInfoPtr CreateDmgInfo(float bouns);

  /// An unknown class is logged and skipped.
  void AddSpecialPowerd(const std::string& id);
  const std::vector<std::shared_ptr<TowerSp>>& TowerSpecials() const { return mSps; }

  void OpenIndicator(bool immediately);
  void CloseIndicator();

  int Value() const override { return value_; }
  void SetValue(int total) override { value_ = total; }

  std::string ID, Name, Description;
  int Level = 1;
  int MaxLevel = 1;
  bool IsPowered = false;
  bool ATKBossFirst = false;
  /// The price of its next level, and what its sale gives.
  int buyRequirePt = 0, sellPt = 0;

  // As they are, and as the next level would make them. A range is in hundredths of a unit.
  int Attack = 0, NextAttack = 0;
  float AtkInterval = 0, NextInterval = 0;
  int range = 0, NextRange = 0;
  int bulletCount = 0, NextBullet = 0;
  float knock = 0;
  int SpecialRate = 0;

  // From the player's level and the specials. They count from the next `RefreshInfo`.
  float ExtraDmgBouns = 0, ExtraAtkSpd = 0, ExtraProjCount = 0, ExtraRange = 0;
  int ExtraRate = 0;
  std::set<TowerTag> specialTags;

  /// Where it stands, and where its shots start.
  Vec2 mVec = kZero, shootPos = kZero;

 protected:
  static constexpr int kMostTargets = 99;

  /// One attack. False if it did not fire.
  virtual bool Shoot() = 0;
  /// An attack in a direction, for the kinds whose `Shoot` is `CheckAttack`.
  virtual void ATTACK(Vec2 /*dir*/) {}
  bool CheckAttack();

  /// It is set to go for the boss, and the boss is in range.
  bool CheckAtkBossFirst() const;
  static Entity* TheBoss();
  static Vec2 BossPos();
  /// The way from the tower to the boss.
  Vec2 BossDir() const;
  /// Finds the nearest enemy in range, and sets `EnemyDir` the way to it. False when there is none.
  bool CheckHasEnemy();
  /// The boss by that rule, or else the nearest enemy in range. Null when there is none.
  Entity* Target() const;
  /// Has it look again after a fifth of its interval. Always false, for `Shoot` to give.
  bool NoTarget();

  bool Has(TowerTag tag) const { return specialTags.contains(tag); }
  /// The child that shows this level, and the animated part of it.
  Node* Look() const { return node->Child(Level - 1); }
  Spirate_player* Animator() const;
  /// Plays the animator's attack, and runs `action` at that frame of it.
  void AttackAtFrame(int frame, Handler<> action) const;

  float atkTimer = 0;
  /// Toward the enemy that `CheckHasEnemy` found last.
  Vec2 EnemyDir = kZero;

 private:
  TowerLevel WithBonuses(int level) const;
  void AddRandomSpecialPowered();
  void OnPlayerLvUp();

  const TowerScobj* towerScobj = nullptr;
  std::vector<std::shared_ptr<TowerSp>> mSps;
  /// Those not drawn yet.
  std::vector<std::string> AddAbleSpecials;
  Node* circleIndicator = nullptr;
  int value_ = 0;
};

/// A tower whose shots start at the animated part of its look, whichever level that is.
class AnimatedTower : public Tower {
 public:
  void OnBulid(Node* baseObject) override;
  void OnLevelUp() override;
};

/// True `percent` + 1 times in 101.
bool TowerRoll(int percent);

/// A range circle at a point, shrunk to nothing.
Node* NewRangeCircle(Vec2 center);
/// Grows or shrinks one in real time, since the game is slowed while it shows.
void ResizeRangeCircle(Node* circle, float radius, float seconds = 0.48f);
