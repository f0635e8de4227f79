#pragma once

/// The tag of a hit, an item or a shop card. The first five have a damage multiplier, the first six a reduction.
enum class DamageType { Melee, Ranged, Minion, Elemental, Explosion, Special, Consumable, Powered, Item, Null };

inline constexpr int kMultipliedDamageTypes = 5;
inline constexpr int kDamageTypeCount = 10;

/// The modifiers of a whole run. `Discont` and `Null` are only names, and hold no value.
enum class ExtraStat {
  DamageBouns,
  DamageReduction,
  LifeSteal,
  LevelUpBouns,
  LevelUpHpBouns,
  InummeTime,
  AutoRecoverSpeed,
  RecoverHpBouns,
  ExplosionBouns,
  DebuffPower,
  DropGold,
  GaindExp,
  RecoverHpWhenBlock,
  RecoverHpWhenDodge,
  DoubleExplosionRate,
  ItemPower,
  Discont,
  Null,
};

/// Those that hold a value.
inline constexpr int kExtraStatCount = 16;
