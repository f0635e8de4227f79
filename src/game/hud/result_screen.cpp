/*
 * Ends a run on screen. The won or lost event brings the item table to the panel, which stops
 * play, lists the items by their damage per second, settles the run if it counts, and then drops
 * into view. The reward and the records are drawn from counters that the map's singletons have
 * kept during play, so settling has to happen while the map still stands. The two buttons hand
 * over to the game manager, which restarts or leaves.
 */
#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/events/events.h"
#include "core/input/input_manager.h"
#include "core/scene/map_needs.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "game/ui/slide.h"
#include "items/item/item.h"
#include "items/shop/store.h"

namespace {

// The code below uses the instances of these three without a null check, so a map with this panel
// has to hold them.
const MapNeeds kMapNeeds("GameResultCtrl", {"UIManager", "StoreMgr", "EnemyCtrl"});

/// An earlier defeat is neither paid nor recorded.
constexpr float kShortestRunSeconds = 10;
constexpr float kCoinsPerKillInDefeat = 0.34f;
constexpr int kCoinsPerMinuteInDefeat = 300;
constexpr int kVictoryCoins = 10000;
constexpr int kBossVictoryCoins = 20000;
constexpr float kRewardPerDifficulty = 0.125f;
constexpr float kDropSeconds = 0.8f;

// A defeat pays for kills and full minutes, a victory for kills plus a fixed sum. The factor grows
// by 0.125 for each step of difficulty above the baseline and shrinks below it. With 100 kills, a
// defeat in minute 5 gives 34 + 1500 = 1534 coins; at base power 1 and two steps up the factor is
// 1.25, which makes 1917.5 before the last `Cut`.
int RewardFor(bool won) {
  const EnemyCtrl& horde = *EnemyCtrl::Instance();
  const UIManager& hud = *UIManager::Instance();
  const int difficulty = GameMgr::Instance().GameDiffyculty - SettingMgr::kBaselineDifficulty;
  const int kills = horde.killenemiesCount;
  const int coins = won ? kills + (hud.KillBoss ? kBossVictoryCoins : kVictoryCoins)
                        : Cut(kills * kCoinsPerKillInDefeat) + kCoinsPerMinuteInDefeat * hud.curminute;
  return Cut((horde.BaseEnemyPower + kRewardPerDifficulty * difficulty) * coins);
}

void RecordItems(const ItemTable& items) {
  SaveDataManager& save = SaveDataManager::Instance();
  for (const auto& [id, count] : EnemyCtrl::Instance()->consumableBuyCount) save.SetBuyItemCount(id, count);
  // An item in the table is entered with a count of 1 whatever its level, while the consumables
  // above carry the number bought.
  for (const auto& [id, item] : items) {
    save.SetBuyItemCount(id.Text(), 1);
    save.SetItemSumDamage(id.Text(), item->item_CaseDamage);
    save.SetItemBestDps(id.Text(), item->GetItemDps());
  }
}

void RecordTotals() {
  // These totals grow from run to run. Plain signed addition would be undefined on overflow.
  const auto add = [](int& total, int amount) { total = SaturatingAdd(total, amount); };
  SaveDataManager& save = SaveDataManager::Instance();
  const GameMgr& game = GameMgr::Instance();
  add(save.CostPtSummary, StoreMgr::Instance()->costPt);
  add(save.RefreshSummary, StoreMgr::Instance()->RefreshPoint());
  add(save.KillSummary, UIManager::Instance()->killCount);
  add(save.DealDamageSummary, game.DealDamageSummary);
  add(save.RecoverSummary, game.RecoverSummary);
  add(save.TakeDamageSummary, game.GetHurtSummary);
}

/// Pays for the run and records it. False when the save could not be written; the coins then stay in memory.
bool Settle(bool won, const ItemTable& items) {
  GameMgr& game = GameMgr::Instance();
  SaveDataManager& save = SaveDataManager::Instance();
  const UIManager& hud = *UIManager::Instance();
  RecordItems(items);
  // Reaching the time limit without killing a boss is a victory too, but has no boss to count.
  if (won && hud.KillBoss) EnemyCtrl::Instance()->AddTempKillCounter(hud.BossID);
  // Kept in the game manager because `EndRun` reads the sum from there for the panel.
  game.GainCoinSummary = RewardFor(won);
  save.AddCoin(game.GainCoinSummary);
  RecordTotals();
  save.AddPlayerResult(game.playerID, won);
  Achievement::AdvanceAll(won);
  // Comes last so that the write follows all the changes above.
  return save.Save();
}

/// The panel that ends a run: what each item did, the reward, and the ways on.
class GameResultCtrl final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(loseTitle, winTitle, GameResultContent, GainCoinText, RestartBtn, MainPageBtn);
  }

  void OnStart() override {
    Listen(Events::GameLostWithItems, {this, &GameResultCtrl::GameOver});
    Listen(Events::GameWonWithItems, {this, &GameResultCtrl::GameWin});
    RestartBtn->clicked.Add({&GameMgr::Instance(), &GameMgr::RequestRestart});
    MainPageBtn->clicked.Add({&GameMgr::Instance(), &GameMgr::ReturnToMainPage});
  }

 private:
  void GameOver(const ItemTable& items) { EndRun(false, items); }
  void GameWin(const ItemTable& items) { EndRun(true, items); }

  void EndRun(bool won, const ItemTable& items) {
    // The first ending stands. Further win events, such as those the clock raises each second past
    // the limit, must not list the items or pay a second time.
    if (std::exchange(ended_, true)) return;
    StopPlay();
    (won ? winTitle : loseTitle)->SetActive(true);
    ListItems(items);

    const bool debug = SettingMgr::Instance().DebugMod;
    // A victory counts at any length, a defeat from 10 seconds on: 9.9 is too short, 10.0 is
    // enough. The debug mode rules out both.
    const bool counts = !debug && (won || UIManager::Instance()->cur_time >= kShortestRunSeconds);
    // `Settle` runs only if the run counts, so `saved` is false for an uncounted run as well as
    // for a failed write, and both show the failure text.
    const bool saved = counts && Settle(won, items);
    // A win in the debug mode says so in English alone.
    const std::string failed = won && debug ? "SaveFailed" : Localized("保存失败", "SaveFailed");
    GainCoinText->Set(saved ? Format("x{0}", GameMgr::Instance().GainCoinSummary) : failed);
    // Game time stands still since `StopPlay`, so the slide has to run on real time.
    SlideToY(node, 0, kDropSeconds).Ease(Ease::OutBounce).RealTime();
  }

  void StopPlay() const {
    SettingMgr::Instance().SetTimeScale(0);
    // Takes the lock without asking `MayOpen`, so it replaces whichever panel held it. While it is
    // held, the speed button cannot set time going again.
    UIManager::Instance()->SetCurrentPanel(ClassName());
    UIManager::Instance()->BossInfo->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->StopBgm();
    ObjectPool::Instance().RemoveAll();
    InputMgr::Instance()->Active = false;
  }

  // Taken by value because sorting must not disturb the caller's table.
  void ListItems(ItemTable items) const {
    // Highest first; items with equal values keep their order from the table.
    std::ranges::stable_sort(items, std::greater(), [](const auto& entry) { return entry.second->GetItemDps(); });
    for (const auto& [id, item] : items) {
      Node* row = InstantiateResource("UI/Item_dmginfo", GameResultContent);
      row->ChildAs<Image>(0)->sprite = GameMgr::GetItemIcon(item->GetItemID());
      const std::string cells[] = {Format("Lv{0}", item->item_cur_level),
                                   item->GetItemName(),
                                   item->GetItemDMG(),
                                   item->GetItemDPS(),
                                   std::to_string(item->KillCount),
                                   std::to_string(item->HealValue)};
      // Child 0 is the icon, so the cells fill children 1 to 6: the level goes to child 1, the
      // healing to child 6.
      for (int i = 0; i < Count(cells); ++i) row->ChildAs<Text>(i + 1)->Set(cells[i]);
    }
  }

  Node* loseTitle = nullptr;
  Node* winTitle = nullptr;
  Node* GameResultContent = nullptr;
  Text* GainCoinText = nullptr;
  Button* RestartBtn = nullptr;
  Button* MainPageBtn = nullptr;
  bool ended_ = false;
};
REGISTER_CLASS(GameResultCtrl);

}  // namespace
