#pragma once

#include <string>

#include "combat/model/stat_name.h"

class BaseStatScobj;

// What character select says, as rich text in the current language.

/// Who the character is, and what its skill does.
std::string CharacterText(const BaseStatScobj& character);
/// The class, its bonuses and its weapon.
std::string ClassText(int classIndex);
/// The value that a run would start with, and the class's share of it.
std::string StatText(StatName stat, const BaseStatScobj& character, int classIndex);
/// The player's coins against the character's price.
std::string PriceText(const BaseStatScobj& character);
