/*
 * Names the physics layers by number and turns three of them into masks, the form in which the
 * queries take layers.
 */
#pragma once

#include "engine/scene/layers.h"

/// The physics layers, as content/engine.yaml numbers them.
namespace Defult_Layer {

inline constexpr int Layer_Enemy = 6;
inline constexpr int Layer_Enemy_Proj = 7;
inline constexpr int Layer_Player = 8;
inline constexpr int Layer_Player_Proj = 9;
inline constexpr int Layer_Player_Summon = 10;
// The queries in layer_queries.cpp tell still pick-ups from moving ones only by which of these two
// layers they are on.
inline constexpr int Layer_Collections = 11;
inline constexpr int Layer_MoveCollection = 12;
inline constexpr int Layer_DieEnemy = 13;
inline constexpr int Layer_PuzzleEnemy = 14;
inline constexpr int Layer_Walkeable = 15;
inline constexpr int Layer_UnWalkable = 16;
inline constexpr int Layer_Barrier = 17;
inline constexpr int Layer_SpawnPt = 18;
inline constexpr int Layer_Indicators = 19;
inline constexpr int Layer_TowerBase = 26;
inline constexpr int Layer_PoweredTowerBase = 27;

}  // namespace Defult_Layer

// Masks join with |, so one query can cover enemies and their projectiles together.
inline constexpr LayerMask kEnemyMask = LayerMask::Of(Defult_Layer::Layer_Enemy);
inline constexpr LayerMask kEnemyProjMask = LayerMask::Of(Defult_Layer::Layer_Enemy_Proj);
inline constexpr LayerMask kPlayerMask = LayerMask::Of(Defult_Layer::Layer_Player);
