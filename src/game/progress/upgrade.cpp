/*
 * Defines the permanent upgrades and carries out their purchase. PowerUpSc checks the configured
 * prices and bonuses, and PowerUps combines them with the level held in the save data, which it
 * reads afresh on each call. Buying and selling both go through Trade, which moves the coins, the
 * total spent and the level together. OnEnterSelectPage adds the bonus of the current level to the
 * game's powerUpStat.
 */
#include "game/progress/upgrade.h"

#include "combat/model/base_stat.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "game/registry/stat_names.h"

REGISTER_CLASS(PowerUpSc);

void PowerUpSc::Describe(Fields& fields) {
  FIELDS(poweredID, powerType, UpStatNames, UpCardName, UpExtraName, maxLevel, levelUpRequireCoins, UpValues,
         UpValuesF);
  // BaseValue upgrades take whole numbers from UpValues; the other types take fractions from
  // UpValuesF.
  const bool whole = powerType == PowerUps::PowerType::BaseValue;
  const int bonuses = whole ? Count(UpValues) : Count(UpValuesF);
  fields.Require("maxLevel");
  fields.Check(maxLevel >= 1, "maxLevel", "must be at least 1");
  fields.Check(Count(levelUpRequireCoins) >= maxLevel, "levelUpRequireCoins", "needs an entry for each level");
  fields.Check(bonuses >= maxLevel, whole ? "UpValues" : "UpValuesF", "needs an entry for each level");
  fields.Check(FindSprite("Icon_upgrade_" + poweredID), "poweredID", "has no icon");
  // After the errors are reported, the maximum is cut to what the lists can serve, so that later
  // lookups stay in range: a maxLevel of 5 with 4 bonuses and 5 prices becomes 4.
  maxLevel = std::max(0, std::min({maxLevel, bonuses, Count(levelUpRequireCoins)}));
}

int PowerUps::maxLevel() const { return sc->maxLevel; }

int PowerUps::currentLevel() const {
  // A saved level above the configured maximum counts as the maximum, and a negative one as 0.
  return std::clamp(SaveDataManager::Instance().GetPowerUpLevels(sc->poweredID), 0, maxLevel());
}

int PowerUps::nextRequireCoin() const {
  // Prices are indexed by the level one has: at level 2, entry 2 is the price of level 3.
  return currentLevel() < maxLevel() ? sc->levelUpRequireCoins[currentLevel()] : 0;
}

std::string PowerUps::GetPowerName() const {
  const StatNameDic& names = *GameMgr::Instance().statName;
  switch (sc->powerType) {
    case PowerType::BaseValue: return names.GetStatName(sc->UpStatNames);
    case PowerType::CardDmg: return names.GetCardName(sc->UpCardName);
    default: return names.GetExtraStatName(sc->UpExtraName);
  }
}

// The level counts from 1 and must lie between 1 and maxLevel, as level 1 reads entry 0.
std::string PowerUps::BonusText(int level) const {
  if (sc->powerType == PowerType::BaseValue) {
    return Format("{0} <color=#ff5163>+{1}</color>", GetPowerName(), sc->UpValues[level - 1]);
  }
  const bool card = sc->powerType == PowerType::CardDmg;
  // A bonus of 0.25 is shown as +25%.
  const int percent = Cut(sc->UpValuesF[level - 1] * 100);
  return Format(card ? "[{0}] <color=#ff5163>+{1}%</color>" : "{0} <color=#ff5163>+{1}%</color>", GetPowerName(),
                percent);
}

std::string PowerUps::powerDes() const { return currentLevel() > 0 ? BonusText(currentLevel()) : ""; }

std::string PowerUps::powerDesNext() const {
  return currentLevel() < maxLevel() ? BonusText(currentLevel() + 1) : StatNameDic::MaxLevelStr();
}

bool PowerUps::OnLevelUp() const {
  if (currentLevel() == maxLevel() || SaveDataManager::Instance().Coin() < nextRequireCoin()) return false;
  // The price is read before Trade raises the level, after which it would be that of the following
  // level.
  Trade(1, nextRequireCoin());
  return true;
}

bool PowerUps::OnLevelDown() const {
  if (currentLevel() == 0) return false;
  // Gives back what the current level cost: from level 3 it is entry 2, the price paid on the way
  // from 2 to 3.
  Trade(-1, -sc->levelUpRequireCoins[currentLevel() - 1]);
  return true;
}

// A purchase passes positive numbers and a sale negative ones, so a sale adds coins and lowers the
// total spent.
void PowerUps::Trade(int levels, int coins) const {
  SaveDataManager& save = SaveDataManager::Instance();
  save.AddCoin(-coins);
  save.PowerUpCostCoin = SaturatingAdd(save.PowerUpCostCoin, coins);
  save.SetPowerUpLevels(sc->poweredID, currentLevel() + levels);
}

void PowerUps::OnEnterSelectPage() const {
  // Only the entry of the current level is applied, not those below it, so each entry must hold
  // the full bonus of its level. At level 3 that is entry 2 alone; at level 0 there is none.
  const int entry = currentLevel() - 1;
  if (entry < 0) return;
  BaseStat& bonuses = *GameMgr::Instance().powerUpStat;
  switch (sc->powerType) {
    case PowerType::BaseValue: return bonuses.ChangeStatValue(sc->UpStatNames, sc->UpValues[entry]);
    case PowerType::CardDmg: return bonuses.AddUpCardValue(sc->UpCardName, sc->UpValuesF[entry]);
    case PowerType::SpecialValue: return bonuses.AddUpExtraValues(sc->UpExtraName, sc->UpValuesF[entry]);
  }
}
