#pragma once

#include <string>

#include "game/records/language.h"

class ItemScobj;
class StatNameDic;

/// A consumable's description: its own line, and then everything that its config makes it do.
std::string AutoItemDes(const ItemScobj& item, const StatNameDic& names, Language language);
