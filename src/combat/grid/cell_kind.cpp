/*
 * Applies what the ground does to those who walk on it. `CellVisit` compares the kind of a
 * walker's cell with the last one and calls exit, enter or stay on the kinds, which act by their
 * numbers, by a `GridFuncs` object or by both. For the player the changes also reach the whole
 * run, through `EnemyCtrl`. Walkers share a kind, so the stay timers live on the walker.
 */
#include "combat/grid/cell_kind.h"

#include "combat/grid/grid.h"
#include "combat/model/entity.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"

namespace {

constexpr float kHurtSeconds = 0.5f;
constexpr float kHealSeconds = 1;
// A `healValue` of -2 costs the player 2 and an enemy 6.
constexpr int kEnemyHurtFactor = 3;
/// More than any run can have, so regeneration stops.
constexpr float kForbiddenRecovery = 10;

DmgInfoPtr GroundDamage(int amount) { return NewDmgInfo(amount, false, 0, DamageType::Special, nullptr, false, 1); }

void ChangeTempStats(Entity& walker, const StatTable<int>& amounts, int sign) {
  for (StatName stat : kAllStats) {
    if (amounts[stat] != 0) walker.m_baseStat->ChangeTempStatValue(stat, sign * amounts[stat]);
  }
}

}  // namespace

void GridInfoSc::Describe(Fields& fields) {
  Config::Describe(fields);
  FIELDS(Tag, layer, GridCost, effectTarget, PowerPlayer, PowerEnemies, Stats, EnemiesStat, ChangeMoveSpdBouns,
         PlayermoveSpdBouns, EnemiesmoveSpdBouns, ChangeGripBouns, PlayerGripBouns, EnemiesGripBouns, healValue);
  FIELDS(forbiddenHeal, healBouns, AutoRecoverSpeed, dmgBouns, dmgReductionBouns, CardBounsName, CardBounsValue);
  // `FlowField` holds a cost in one byte, where 255 marks an impassable cell.
  fields.Check(GridCost >= 0 && GridCost <= Grid::kImpassable, "GridCost", "must be from 0 to 255");
  fields.Check(CardBounsName.size() == CardBounsValue.size(), "CardBounsValue", "needs one for each of CardBounsName");

  FIELDS(SpecialFunc, GridFuncsName);
  if (!SpecialFunc) return;
  gridInfo = Create<GridFuncs>(GridFuncsName);
  fields.Check(gridInfo != nullptr, "GridFuncsName", "names no GridFuncs class");
}

void GridInfoSc::OnPlayerEnterGrid(Entity& player) const {
  player.CurrentGridTag = Tag;
  // A `GridFuncs` replaces the numbers here and in `OnPlayerExitGrid`. The two must agree, or
  // leaving would undo changes that were never made.
  if (gridInfo) return gridInfo->OnPlayerEnterGrid(player);
  if (!Affects(EffectTarget::Player)) return;
  ChangePlayer(player, 1);
  if (healValue < 0) player.OnHit(GroundDamage(-healValue));
  ChangeRun(1);
}

void GridInfoSc::OnPlayerStayGrid(Entity& player, float deltaTime) const {
  if (gridInfo) gridInfo->OnPlayerStayGrid(player);
  // Unlike on entering, the numbers count here even beside a `GridFuncs`.
  if (Affects(EffectTarget::Player) && CountStay(player, deltaTime)) player.OnHit(GroundDamage(-healValue));
}

void GridInfoSc::OnPlayerExitGrid(Entity& player) const {
  player.LeaveGrid();
  if (gridInfo) return gridInfo->OnPlayerExitGrid(player);
  if (!Affects(EffectTarget::Player)) return;
  ChangePlayer(player, -1);
  ChangeRun(-1);
}

void GridInfoSc::OnEnemiesEnterGrid(Entity& enemy) const {
  enemy.CurrentGridTag = Tag;
  // For enemies a `GridFuncs` adds to the numbers on entering and leaving, but replaces them while
  // they stay.
  if (gridInfo) gridInfo->OnEnemiesEnterGrid(enemy);
  if (!Affects(EffectTarget::Enemies)) return;
  ChangeEnemy(enemy, 1);
  if (healValue < 0) enemy.OnHit(GroundDamage(-healValue * kEnemyHurtFactor));
}

void GridInfoSc::OnEnemiesStayGrid(Entity& enemy, float deltaTime) const {
  if (gridInfo) return gridInfo->OnEnemiesStayGrid(enemy, deltaTime);
  if (!Affects(EffectTarget::Enemies) || !CountStay(enemy, deltaTime)) return;
  const DmgInfoPtr hit = GroundDamage(-healValue * kEnemyHurtFactor);
  hit->ignore_armor = 1;
  enemy.OnHit(hit);
}

void GridInfoSc::OnEnemiesExitGrid(Entity& enemy) const {
  enemy.LeaveGrid();
  if (gridInfo) gridInfo->OnEnemiesExitGrid(enemy);
  if (Affects(EffectTarget::Enemies)) ChangeEnemy(enemy, -1);
}

void GridInfoSc::ChangePlayer(Entity& player, int sign) const {
  if (PowerPlayer) ChangeTempStats(player, Stats, sign);
  if (ChangeMoveSpdBouns) player.moveSpeedBouns += sign * PlayermoveSpdBouns;
  if (ChangeGripBouns) player.grip += sign * PlayerGripBouns;
}

void GridInfoSc::ChangeEnemy(Entity& enemy, int sign) const {
  if (PowerEnemies) ChangeTempStats(enemy, EnemiesStat, sign);
  if (ChangeMoveSpdBouns) enemy.moveSpeedBouns += sign * EnemiesmoveSpdBouns;
  if (ChangeGripBouns) enemy.grip += sign * EnemiesGripBouns;
}

void GridInfoSc::ChangeRun(int sign) const {
  EnemyCtrl* run = EnemyCtrl::Instance();
  if (!run) return;
  // An `AutoRecoverSpeed` of 0.5 with `forbiddenHeal` gives -9.5, which is added on entering and
  // taken off again on leaving.
  const float recovery = AutoRecoverSpeed - (forbiddenHeal ? kForbiddenRecovery : 0);
  run->ChangeSpecialValues(ExtraStat::AutoRecoverSpeed, sign * recovery);
  run->ChangeSpecialValues(ExtraStat::DamageReduction, sign * dmgReductionBouns);
  run->ChangeSpecialValues(ExtraStat::DamageBouns, sign * dmgBouns);
  run->ChangeSpecialValues(ExtraStat::RecoverHpBouns, sign * healBouns);
  // The shorter list sets the end, so lists of unequal length are not read past it.
  for (std::size_t i = 0; i < std::min(CardBounsName.size(), CardBounsValue.size()); ++i) {
    run->ChangeTypeDmg(CardBounsName[i], sign * CardBounsValue[i]);
  }
}

bool GridInfoSc::CountStay(Entity& walker, float deltaTime) const {
  if (healValue == 0) return false;
  walker.CurrentGridTime += deltaTime;
  walker.CurrentGridTimer += deltaTime;
  const float period = healValue < 0 ? kHurtSeconds : kHealSeconds;
  if (walker.CurrentGridTimer < period) return false;
  // Taking off the period, rather than starting again from 0, keeps the rest: 0.48 plus a step of
  // 0.05 passes 0.5 and leaves 0.03. A step longer than the period still acts once, and the
  // remainder counts toward the next calls.
  walker.CurrentGridTimer -= period;
  if (healValue > 0) walker.AddHp(healValue);
  return healValue < 0;
}

REGISTER_CLASS(GridInfoSc);

void CellVisit::StepPlayer(Entity& player, const GridInfoSc* kind, float deltaTime) {
  // The new kind is stored before any call, and no member is used after one, since the call may
  // bring the walker here again or end its life.
  const GridInfoSc* before = std::exchange(kind_, kind);
  if (kind && kind == before) return kind->OnPlayerStayGrid(player, deltaTime);
  if (before) before->OnPlayerExitGrid(player);
  if (kind) kind->OnPlayerEnterGrid(player);
}

void CellVisit::StepEnemy(Entity& enemy, const GridInfoSc* kind, float deltaTime) {
  if (kind && kind == kind_) return kind->OnEnemiesStayGrid(enemy, deltaTime);
  EnterEnemy(enemy, kind);
}

void CellVisit::EnterEnemy(Entity& enemy, const GridInfoSc* kind) {
  const GridInfoSc* before = std::exchange(kind_, kind);
  // Two nulls count as equal, so a walker that stays where there is no kind causes no calls.
  if (kind == before) return;
  if (before) before->OnEnemiesExitGrid(enemy);
  if (kind) kind->OnEnemiesEnterGrid(enemy);
}
