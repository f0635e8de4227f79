/*
 * Keeps the player's corner of the HUD in step with the game: health, experience, level, stats and
 * a damage ranking of items. Most of it is driven by events, whose handlers redraw just the part
 * concerned. The ranking is polled from OnFrame instead, with values refreshed often and the order
 * less often. Bars move through MoveBar, which ends an earlier slide first, and the two folding
 * panels share one animation flag.
 */
#include "game/hud/player_info.h"

#include <algorithm>

#include "combat/model/stat_config.h"
#include "core/asset_tables.h"
#include "core/custom_colors.h"
#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/scene/clock.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/ui/slide.h"
#include "items/item/item.h"
#include "player/character/player.h"

namespace {

constexpr Color kEmptyHpColor = Color::Hex(0xb70000);
constexpr Color kFullHpColor = Color::Hex(0x216eec);
/// A bar jumps by this much or less, and slides by more.
constexpr float kSmallestSlide = 0.02f;
constexpr float kBarSeconds = 0.2f;
constexpr int kFirstLevelTextMs = 400;
constexpr float kShakeStrength = 10;
constexpr Vec2 kOffScreen{2000, 2000};

constexpr float kStatsShownX = -801, kStatsHiddenX = -1101;
constexpr float kStatsSlideSeconds = 0.33f;
constexpr float kRankingShownX = 925, kRankingHiddenX = 1200;
constexpr float kRankingSlideSeconds = 0.3f;

constexpr float kNewRowPitch = 50, kRowPitch = 60;
constexpr float kRefreshSeconds = 0.1f;
constexpr int kRefreshesPerSort = 10;

// The bar grows by 3 per point up to 120 health, then by 2 up to 420, and stays at 1200 from
// there. So 100 health gives 540 and 200 gives 760.
float HpBarWidth(int maxHp) { return std::min({3.f * maxHp + 240, 2.f * maxHp + 360, 1200.f}); }

// Clamped, because a value can exceed its limit, as experience does while an excess waits for the
// next change.
float ShareOf(Gauge gauge) { return Clamp01(Share(gauge.value, gauge.max)); }

/// Ends the slide that the bar was making, which would otherwise finish on an outdated value.
Tween MoveBar(Bar* bar, float to, float seconds) {
  KillTweens(bar);
  if (std::abs(to - bar->Value()) > kSmallestSlide) {
    return TweenValue(bar, bar->Value(), to, seconds, [bar](float value) { bar->Show(value); });
  }
  bar->Show(to);
  // The bar is already in place, so there is no slide to return. ChangeCurrentHp still calls
  // RealTime on this empty Tween.
  return {};
}

}  // namespace

void PlayerInfoMgr::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(InnumShiled, Avator, HpSlider, HpRect, HpText, ExpSlider, ExpText, LvText, PlayerExtraStats);
  FIELDS(PlayerStats, playerInfoCountent, HideInfoBtn, DamageIconTr, DamageIconContent, HideDamageIcon);
}

void PlayerInfoMgr::Init() {
  SceneSingleton::Init();
  Listen(Events::ExpChanged, {this, &PlayerInfoMgr::ChangeExpText});
  Listen(Events::PlayerLevelUp, {this, &PlayerInfoMgr::OnLevelChanged});
  Listen(Events::PlayerStatChanged, {this, &PlayerInfoMgr::UpdatePlayerStat});
  Listen(Events::PlayerTempStatChanged, {this, &PlayerInfoMgr::UpdatePlayerStat});
  Listen(Events::PlayerMaxHpChanged, {this, &PlayerInfoMgr::ChangeMaxHp});
  Listen(Events::PlayerHpChanged, {this, &PlayerInfoMgr::ChangeCurrentHp});
  HideInfoBtn->clicked.Add({this, &PlayerInfoMgr::HidePlayerStat});

  const GameMgr& game = GameMgr::Instance();
  // Kept far outside the view instead of being switched off.
  InnumShiled->SetOffset(kOffScreen);
  if (game.currentBaseStat) Avator->sprite = ABManager::GetSprite(Format("Avator_{0}", game.playerID));
  // The resting place of the avatar's frame, which ShakePlayerAvator returns to. It must be read
  // before the first shake.
  oPos = Avator->node->Parent()->LocalPosition();
  After(kFirstLevelTextMs, {this, [this, &game] {
                              OnLevelChanged();
                              ExpText->Set(Format("{0} / {1}", game.Exp(), game.m_MaxExp));
                            }});
}

void PlayerInfoMgr::ChangeMaxHp(Gauge hp) {
  HpRect->SetWidth(HpBarWidth(hp.max));
  // The width changes at once and the fill with it. A slide left running would overwrite the new
  // share.
  KillTweens(HpSlider);
  HpSlider->Show(ShareOf(hp));
  ShowHp(hp);
}

void PlayerInfoMgr::ChangeCurrentHp(Gauge hp) {
  const float way = std::abs(ShareOf(hp) - HpSlider->Value());
  // The larger the change, the longer the slide: half the bar takes 0.5 seconds, a tenth the
  // minimum of 0.2.
  MoveBar(HpSlider, ShareOf(hp), std::max(way, kBarSeconds)).RealTime();
  ShowHp(hp);
}

void PlayerInfoMgr::ShowHp(Gauge hp) const {
  // Coloured by the new health, not by the bar's position, so the colour is ahead of a bar that is
  // still sliding.
  HpSlider->fill->color = Lerp(kEmptyHpColor, kFullHpColor, ShareOf(hp));
  HpText->Set(Format("{0}/{1}", hp.value, hp.max));
}

void PlayerInfoMgr::ChangeExpText(Gauge exp) {
  MoveBar(ExpSlider, ShareOf(exp), kBarSeconds);
  ExpText->Set(Format("{0}/{1}", exp.value, exp.max));
}

void PlayerInfoMgr::OnLevelChanged() { LvText->Set(Format("Lv{0}", GameMgr::Instance().Level)); }

void PlayerInfoMgr::UpdatePlayerStat(StatName stat) {
  // The rows follow the order of StatName from value 1 on, so value 1 is row 0. Reordering either
  // side would put numbers in the wrong rows, and stats beyond the last row are not shown.
  const int row = static_cast<int>(stat) - 1;
  const Rouge_Player* player = GameMgr::Instance().player;
  if (!player || row < 0 || row >= playerInfoCountent->ChildCount()) return;

  std::string text = std::to_string(player->Stat(stat));
  // A stat of 12 on a base of 15 shows 12 followed by the -3 in brackets, styled by DownValue.
  // With no difference the brackets are left out.
  if (const int temporary = player->Stat(stat) - player->BaseStatOf(stat); temporary != 0) {
    text += Format(" ({0})", temporary > 0 ? CustomColors::UpValue(temporary) : CustomColors::DownValue(temporary));
  }
  playerInfoCountent->Child(row)->ChildAs<Text>(0)->Set(text);
}

void PlayerInfoMgr::ShakePlayerAvator(float duration) {
  Node* frame = Avator->node->Parent();
  KillTweens(frame);
  // A shake cut short leaves the frame off its place. Without this, repeated hits would make it
  // drift.
  frame->SetLocalPosition(oPos);
  TweenShake(frame, kShakeStrength, duration);
}

void PlayerInfoMgr::AddItemCD(Node* tile) {
  tile->SetParent(PlayerExtraStats, Keep::Local);
  tile->SetScale(1);
  tile->SetLocalPosition(kZero);
}

void PlayerInfoMgr::AddDamageIcon(Rouge_Item* item) {
  // Done for the first row alone, as a second handler would undo the first on every click.
  if (ranking_.empty()) HideDamageIcon->clicked.Add({this, &PlayerInfoMgr::HideDmgIcon});
  Node* row = InstantiateResource("UI/DamageItem", DamageIconContent);
  row->ChildAs<Image>(0)->sprite = GameMgr::GetItemIcon(item->GetItemID());
  // The item is read at every refresh without a null test, so it must stay valid while its row is
  // listed.
  ranking_.push_back({item, row});
  // The new row is already counted, so the first lies at -50 and the second at -100, until
  // SortItem spreads them at a pitch of 60.
  row->Get<Box>()->SetOffset({0, -kNewRowPitch * Count(ranking_)});
}

void PlayerInfoMgr::OnFrame() {
  if (!GameMgr::Instance().IsInGame) return;
  timer += Clock::Delta();
  if (timer < kRefreshSeconds) return;
  // Subtracting keeps the remainder, so the refreshes average ten a second whatever the frame
  // rate, as long as frames are shorter than the interval.
  timer -= kRefreshSeconds;
  // Sorting takes place on one refresh in ten, about once a second, so that rows do not jump about
  // constantly.
  freshCount = (freshCount + 1) % kRefreshesPerSort;
  if (freshCount == 0) SortItem();
  UpdateItem();
}

void PlayerInfoMgr::SortItem() {
  // Highest damage first. The sort is stable, so rows with equal damage keep their places instead
  // of swapping.
  std::ranges::stable_sort(ranking_, std::greater(), [](const RankingRow& row) { return row.item->item_CaseDamage; });
  for (int rank = 0; rank < Count(ranking_); ++rank) SlideToY(ranking_[rank].node, -kRowPitch * (rank + 1));
}

void PlayerInfoMgr::UpdateItem() const {
  for (const auto& [item, row] : ranking_) {
    row->ChildAs<Bar>(1)->Show(item->GetDmgRate());
    row->ChildAs<Text>(2)->Set(item->GetItemDMG());
  }
}

void PlayerInfoMgr::HidePlayerStat() {
  // The flag is shared with HideDmgIcon, so a click on either button is ignored while the other
  // panel slides.
  if (std::exchange(isAnim, true)) return;
  isOpen = !isOpen;
  TweenLocalRotate(HideInfoBtn->node, isOpen ? 0 : 180, kStatsSlideSeconds);
  SlideToX(PlayerStats, isOpen ? kStatsShownX : kStatsHiddenX, kStatsSlideSeconds).Then({this, [this] {
                                                                                           isAnim = false;
                                                                                         }});
}

void PlayerInfoMgr::HideDmgIcon() {
  if (std::exchange(isAnim, true)) return;
  // The opposite sense of isOpen above: true means that the ranking is out of view.
  isHide = !isHide;
  TweenLocalRotate(HideDamageIcon->node, isHide ? 180 : 0, kRankingSlideSeconds).RealTime();
  SlideToX(DamageIconTr, isHide ? kRankingHiddenX : kRankingShownX, kRankingSlideSeconds)
      .RealTime()
      .Then({this, [this] { isAnim = false; }});
}

REGISTER_CLASS(PlayerInfoMgr);
