/*
 * Fills the shop's drawer with two lists of entries and slides it in and out. The texts come from
 * the content, while the values are paired with them purely by position in two tables, so both
 * must keep the same order and length. Creation makes one row for each entry and keeps its label;
 * a refresh then writes the player's stats and the run's modifiers into those labels. It therefore
 * needs the rows to exist first.
 */
#include "items/shop/attribute_panel.h"

#include <variant>

#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/records/language.h"
#include "game/ui/slide.h"
#include "items/shop/store.h"
#include "player/character/player.h"

namespace {

constexpr float kShownX = 770, kHiddenX = 1270;
constexpr float kDrawerSeconds = 0.3f;
// Outlasts the 300 ms slide, so a new click is refused until the drawer has come to rest.
constexpr int kDrawerBusyMs = 340;

// What the entries show, in the order of their texts in the content.
// clang-format off
constexpr StatName kStats[] = {
    StatName::stat_attack, StatName::stat_armor, StatName::stat_crit_chance, StatName::stat_crit_damage,
    StatName::stat_attack_speed, StatName::stat_move_speed, StatName::stat_dodge, StatName::stat_knockback,
    StatName::stat_attack_range, StatName::stat_luck, StatName::stat_life_regeneration, StatName::stat_proj_pirecing,
    StatName::stat_proj_count, StatName::stat_size, StatName::stat_max_block_rate, StatName::stat_max_dodge_rate};
/// The horde's power and spawn speed follow the stats.
constexpr int kHordeEntries = 2;
// The held type picks the source: an `ExtraStat` is read as a special value, a `DamageType` as
// that type's damage.
constexpr std::variant<ExtraStat, DamageType> kModifiers[] = {
    ExtraStat::DamageBouns, DamageType::Melee, DamageType::Ranged, DamageType::Minion, DamageType::Elemental,
    ExtraStat::ExplosionBouns, ExtraStat::LevelUpBouns, ExtraStat::LifeSteal, ExtraStat::DebuffPower,
    ExtraStat::DropGold, ExtraStat::GaindExp, ExtraStat::AutoRecoverSpeed, ExtraStat::RecoverHpBouns,
    ExtraStat::InummeTime, ExtraStat::RecoverHpWhenBlock, ExtraStat::RecoverHpWhenDodge, ExtraStat::LevelUpHpBouns,
    ExtraStat::ItemPower, ExtraStat::DamageReduction};
// clang-format on

/// Cut to a whole percent, after rounding away the float's error, by which 1.05 would show as 104%.
std::string Percent(float factor) { return Format("{0}%", Round(factor * 1e4) / 100); }

}  // namespace

void AttributePanel::Entry::Describe(Fields& fields) { FIELDS(name, nameEn, des, desEn); }

std::string AttributePanel::Entry::Title() const { return Localized(name, nameEn) + ": "; }

void AttributePanel::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(stats, modifiers, statList, modifierList, ShowDes, OpenPlayerAPanel);
  // 16 stats and 2 horde entries make 18; the numbers in both messages are plain text and must
  // follow the tables.
  fields.Check(Count(stats) == Count(kStats) + kHordeEntries, "stats", "needs 18 entries");
  fields.Check(Count(modifiers) == Count(kModifiers), "modifiers", "needs 19 entries");
}

void AttributePanel::OnCreate() {
  InitStat(stats, statList);
  InitStat(modifiers, modifierList);
  // Needs at least one stat entry, which the count check in `Describe` demands.
  Explain(stats.front());
  OpenPlayerAPanel->clicked.Add({this, &AttributePanel::OpenPlayerInfo});
}

void AttributePanel::InitStat(std::vector<Entry>& entries, Node* list) {
  for (Entry& entry : entries) {
    Node* row = InstantiateResource("UI/AttributeRow", list);
    entry.label = row->ChildAs<Text>(0);
    // The click holds a reference into the vector, so `entries` must not grow or be replaced after
    // this.
    row->Get<Button>()->clicked.Add({this, [this, &entry] { Explain(entry); }});
  }
}

void AttributePanel::Explain(const Entry& entry) const {
  ShowDes->Set(entry.Title() + Localized(entry.des, entry.desEn));
}

void AttributePanel::RefreshPlayerInfo() const {
  const Rouge_Player* player = GameMgr::Instance().player;
  // Without a player the labels keep their last text.
  if (!player) return;
  const EnemyCtrl& run = *EnemyCtrl::Instance();
  const auto show = [](const Entry& entry, const std::string& value) { entry.label->Set(entry.Title() + value); };

  for (int i = 0; i < Count(kStats); ++i) show(stats[i], std::to_string(player->Stat(kStats[i])));
  // The horde's entries come after the stats, at positions 16 and 17.
  show(stats[Count(kStats)], Percent(run.GetEnemyPower()));
  show(stats[Count(kStats) + 1], Percent(run.GetEnemySpawnSpeed()));
  for (int i = 0; i < Count(kModifiers); ++i) {
    const ExtraStat* modifier = std::get_if<ExtraStat>(&kModifiers[i]);
    show(modifiers[i],
         Percent(modifier ? run.GetSpecialValue(*modifier) : run.GetTypeDmg(std::get<DamageType>(kModifiers[i]))));
  }
}

void AttributePanel::OpenPlayerInfo() {
  StoreMgr* store = StoreMgr::Instance();
  // Another animation of the store blocks the drawer too, and `isOpen` then stays as it was.
  if (store->isAnim()) return;
  store->Animate(kDrawerBusyMs);
  isOpen = !isOpen;
  TweenLocalRotate(OpenPlayerAPanel->node, isOpen ? 180 : 0, kDrawerSeconds).RealTime();
  SlideToX(node, isOpen ? kShownX : kHiddenX, kDrawerSeconds).RealTime();
}

REGISTER_CLASS(AttributePanel);
