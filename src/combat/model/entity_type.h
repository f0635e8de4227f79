/*
 * Lists the kinds of entity; entities and configs default to `Player`.
 */
#pragma once

enum class EntityType {
  Player,
  Player_Projectile,
  Summon,
  Cannot_Hit_Summon,
  Mechine,
  Enermy,
  Enermy_Projectile,
  EliteEnermy,
  Boss,
  Collections,
  Other,
};
