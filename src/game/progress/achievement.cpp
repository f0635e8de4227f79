/*
 * Keeps the progress of the achievements and advances it after a run. AdvanceAll first adds the
 * run to the lifetime statistics, then lets each achievement work out its new progress from the
 * run's totals, store it in the save data and check whether it is earned. The ids of the earned
 * ones gather in one shared set, which the goals of type AcCounter count. Progress is written to
 * the save data in memory; nothing here calls Save.
 */
#include "game/progress/achievement.h"

#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"

REGISTER_CLASS(AchievementScobj);

namespace {

using enum AchievementScobj::GainAcType;

struct Earned {
  std::set<std::string> ids;
};

/// The statistics that only the achievements feed.
void RecordRunBests() {
  SaveDataManager& save = SaveDataManager::Instance();
  const GameMgr& game = GameMgr::Instance();
  save.BestDealDamage = std::max(save.BestDealDamage, game.DealDamageSummary);
  save.BestTakeDamage = std::max(save.BestTakeDamage, game.GetHurtSummary);
  save.BestRecover = std::max(save.BestRecover, game.RecoverSummary);
  save.BestMoveSummary = std::max(save.BestMoveSummary, game.moveDistance);
  save.MoveSummary += game.moveDistance;
  save.CoinSummary = SaturatingAdd(save.CoinSummary, game.GainCoinSummary);
  for (const auto& [id, kills] : EnemyCtrl::Instance()->tmpKillCounter) save.AddKillEnemiesCounter(id, kills);
}

}  // namespace

void AchievementScobj::Describe(Fields& fields) {
  FIELDS(AchievementID, gainAcType, SpecialID, RequireValue, Name, NameEn, Des, DesEn);
  fields.Check(RequireValue >= 1, "RequireValue", "must be at least 1");
  // Both icons must exist: the plain one for the earned state and the one ending in "1" for the
  // time before.
  const bool drawn = FindSprite("Icon_" + AchievementID) && FindSprite("Icon_" + AchievementID + "1");
  fields.Check(drawn, "AchievementID", "lacks an icon");
}

Achievement::Achievement(const AchievementScobj& config) : achievementsc(&config) {
  // Progress comes from the save data by id, and a negative value there is raised to 0.
  preValue = std::max(0, SaveDataManager::Instance().mAchievementCounter.Get(ID()));
  CheckHasCompelete();
}

std::set<std::string>& Achievement::CompleteAc() { return Service<Earned>().ids; }

void Achievement::AdvanceAll(bool won) {
  RecordRunBests();
  // The count of achievements must see those that this run has earned.
  for (const bool counting : {false, true}) {
    for (Achievement& achievement : GameMgr::Instance().achievements) {
      if ((achievement.achievementsc->gainAcType == AcCounter) == counting) achievement.OnUpdate(won);
    }
  }
}

// With 1 of 8 reached, the share is 0.125 and the text "12.5 % ".
std::string Achievement::GetPercent() const { return F1(Share(preValue, GetMaxValue()) * 100) + " % "; }

const std::string& Achievement::GetAchievementName(bool isChinese) const {
  return isChinese ? achievementsc->Name : achievementsc->NameEn;
}

const std::string& Achievement::GetAchievementDes(bool isChinese) const {
  return isChinese ? achievementsc->Des : achievementsc->DesEn;
}

void Achievement::OnUpdate(int v) {
  UpdateAc(ProgressAfterRun(v >= 1));
  CheckHasCompelete();
}

int Achievement::ProgressAfterRun(bool won) const {
  const GameMgr& game = GameMgr::Instance();
  // Sums stop at the limit of int instead of wrapping around.
  const auto plus = [this](int amount) { return SaturatingAdd(preValue, amount); };
  switch (achievementsc->gainAcType) {
    case KillEnemies: return plus(EnemyCtrl::Instance()->GetTempKillCouner(achievementsc->SpecialID));
    // The condition becomes 1 or 0, so only a win with the named character adds to the progress.
    case WinWithPlayer: return plus(won && game.playerID == achievementsc->SpecialID);
    case WinCounter: return plus(won);
    case LoseCounter: return plus(!won);
    case DealDmgCounter: return plus(game.DealDamageSummary);
    case BestDealDmg: return std::max(preValue, game.DealDamageSummary);
    // Compares GetHurtSummary, the same total that RecordRunBests keeps as BestTakeDamage.
    case BestDmgCounter: return std::max(preValue, game.GetHurtSummary);
    case MoveDis: return plus(Cut(game.moveDistance));
    case GainCoin: return plus(game.GainCoinSummary);
    case BestRecover: return std::max(preValue, game.RecoverSummary);
    // This is AcCounter: the size of the set replaces the progress instead of adding to it. Earned
    // goals of this type are in the set as well.
    default: return Count(CompleteAc());
  }
}

// The save data and the member must stay equal, so both are set here.
void Achievement::UpdateAc(int value) { SaveDataManager::Instance().mAchievementCounter[ID()] = preValue = value; }

void Achievement::CheckHasCompelete() {
  // Falling short never takes an achievement back: the flag is only ever set here. Repeated calls
  // do no harm, since the set holds each id once.
  if (preValue < GetMaxValue()) return;
  hasCompelete = true;
  CompleteAc().insert(ID());
}
