#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/model/damage_type.h"
#include "combat/model/stat_name.h"
#include "engine/assets/content.h"
#include "engine/scene/layers.h"

class Entity;

/// The behaviour of a kind of cell that numbers cannot describe. All walkers share it, so their state stays on them.
class GridFuncs : public Object {
 public:
  virtual void OnPlayerEnterGrid(Entity& /*player*/) {}
  virtual void OnPlayerStayGrid(Entity& /*player*/) {}
  virtual void OnPlayerExitGrid(Entity& /*player*/) {}
  virtual void OnEnemiesEnterGrid(Entity& /*enemy*/) {}
  virtual void OnEnemiesStayGrid(Entity& /*enemy*/, float /*deltaTime*/) {}
  virtual void OnEnemiesExitGrid(Entity& /*enemy*/) {}
};

/// A kind of cell, named "<Tag>_gridsc": what it costs to cross and what it does to those who stand in it. Leaving
/// undoes exactly what entering did.
class GridInfoSc final : public Config {
 public:
  enum class EffectTarget { Player, Enemies, Both, None };

  void Describe(Fields& fields) override;

  void OnPlayerEnterGrid(Entity& player) const;
  void OnPlayerStayGrid(Entity& player, float deltaTime) const;
  void OnPlayerExitGrid(Entity& player) const;
  void OnEnemiesEnterGrid(Entity& enemy) const;
  void OnEnemiesStayGrid(Entity& enemy, float deltaTime) const;
  void OnEnemiesExitGrid(Entity& enemy) const;

  Name Tag;
  LayerMask layer;
  int GridCost = 1;

 private:
  bool Affects(EffectTarget walker) const { return effectTarget == walker || effectTarget == EffectTarget::Both; }
  /// `sign` is 1 to apply and -1 to undo.
  void ChangePlayer(Entity& player, int sign) const;
  void ChangeEnemy(Entity& enemy, int sign) const;
  void ChangeRun(int sign) const;
  /// Heals in its time, and says when it is time to hurt.
  bool CountStay(Entity& walker, float deltaTime) const;

  EffectTarget effectTarget = EffectTarget::None;
  /// Temporary stats.
  bool PowerPlayer = false, PowerEnemies = false;
  StatTable<int> Stats, EnemiesStat;
  bool ChangeMoveSpdBouns = false;
  float PlayermoveSpdBouns = 0, EnemiesmoveSpdBouns = 0;
  bool ChangeGripBouns = false;
  float PlayerGripBouns = 0, EnemiesGripBouns = 0;
  /// Above 0 heals; below 0 hurts.
  int healValue = 0;

  // Added to the run while the player is inside.
  bool forbiddenHeal = false;
  float healBouns = 0, AutoRecoverSpeed = 0, dmgBouns = 0, dmgReductionBouns = 0;
  std::vector<DamageType> CardBounsName;
  std::vector<float> CardBounsValue;

  bool SpecialFunc = false;
  std::string GridFuncsName;
  std::unique_ptr<GridFuncs> gridInfo;
};

/// Remembers the kind of cell that one walker is in, for one life, and runs exit and enter when that changes, or else
/// stay. The calls may move, hurt or kill the walker.
class CellVisit {
 public:
  void StepPlayer(Entity& player, const GridInfoSc* kind, float deltaTime);
  void StepEnemy(Entity& enemy, const GridInfoSc* kind, float deltaTime);
  /// Leaves the last kind and enters this one, if they differ; nothing is felt for staying.
  void EnterEnemy(Entity& enemy, const GridInfoSc* kind);

 private:
  const GridInfoSc* kind_ = nullptr;
};
