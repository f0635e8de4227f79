/*
 * Opens when the player comes near, then runs a show on real time, because game time stands still
 * from Drop until Grant. Drop picks the prize first and schedules a ThrowIcon for other candidates
 * and one Reveal after them. Reveal raises the prize's icon and hands over to Grant when its tween
 * ends. Grant gives the item, lets the game go and returns the chest to the pool. The HUD's
 * current panel name serves as a shared lock: HoldGame fills it, and OnFrame opens no chest until
 * it is empty.
 */
#include "combat/pickups/chest.h"

#include "core/audio/audio_manager.h"
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "core/pool/object_pool.h"
#include "core/scene/map_needs.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "items/shop/store.h"

namespace {

const MapNeeds kMapNeeds("DropItem", {"StoreMgr", "UIManager"});

const PoolKey kIcon = PoolKey::FromBundle("NullSpRd");

constexpr float kReach = 1;
constexpr int kMostIcons = 30;
constexpr int kThrowGapMs = 80;
constexpr int kRevealPauseMs = 250;
constexpr int kRevealMs = 2000;

}  // namespace

void DropItem::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(OpenSprite);
}

void DropItem::OnFrame() {
  if (HasOpen || Clock::Scale() <= 0 || !StaticFunc::PlayerIsInRange(node->Position(), kReach)) return;
  const UIManager* hud = UIManager::Instance();
  if (hud && hud->CurrentPanel().Empty()) Drop();
}

void DropItem::Drop() {
  HasOpen = true;
  const auto& pool = StoreMgr::Instance()->rougeItems;
  if (pool.empty()) return ReturnToPool(this);

  node->Get<SpriteRenderer>()->SetSprite(OpenSprite);
  HoldGame(true);
  const int chosen = RandomInt(0, Count(pool));
  // The cap holds the shower to 30 * 80 = 2400 ms. A prize at index 30 or beyond lies outside the
  // loop, so no throw is skipped for it.
  const int icons = std::min(Count(pool), kMostIcons);
  for (int i = 0; i < icons; ++i) {
    if (i != chosen) AfterReal(i * kThrowGapMs, {this, [this, id = pool.At(i).first] { ThrowIcon(id); }});
  }
  // The pause follows the last throw's slot: 5 candidates give 5 * 80 + 250 = 650 ms.
  AfterReal(icons * kThrowGapMs + kRevealPauseMs, {this, [this, id = pool.At(chosen).first] { Reveal(id); }});
}

void DropItem::HoldGame(bool hold) const {
  UIManager* hud = UIManager::Instance();
  hud->SetCurrentPanel(hold ? ClassName() : Name());
  hud->NullPanel->SetActive(hold);
  if (hold) {
    SettingMgr::Instance().SetTimeScale(0);
  } else {
    SettingMgr::Instance().ResumeTimeScale();
  }
}

SpriteRenderer* DropItem::ShowIcon(const std::string& id, Vec2 position, float scale) const {
  auto* icon = TakePooled<SpriteRenderer>(kIcon);
  icon->SetSprite(GameMgr::GetItemIcon(id));
  // Reveal fades its icon to nothing before pooling it, so the colour must be set again here or a
  // reused icon could stay invisible.
  icon->color = kWhite;
  icon->node->SetPosition(position);
  icon->node->SetRotation(0);
  icon->node->SetScale(scale);
  icon->node->SetActive(true);
  return icon;
}

void DropItem::ThrowIcon(const std::string& id) const {
  PlaySfx(Sfx::Throw, 0.5f);
  const float angle = RandomFloat(-45, 45);
  const Vec2 rise = StaticFunc::GetDir(angle);
  // Roughly opposite to the rise, but at less than half its slant: an angle of 40 with a factor of
  // 0.85 gives 180 - 17 = 163 degrees.
  const Vec2 fall = StaticFunc::GetDir(180 - angle * RandomFloat(0.8f, 0.9f) / 2);
  Vec2 control = node->Position() + rise * RandomFloat(3, 4);
  control.y += RandomFloat(2, 3);
  const Vec2 end = control + fall * RandomFloat(8, 12);

  SpriteRenderer* icon = ShowIcon(id, node->Position() + rise * RandomFloat(0.25f, 0.75f), 1.25f);
  StaticFunc::DoBezierMoveUpdate(icon->node, control, end, RandomFloat(2.5f, 3), true).RealTime().Then({icon, [icon] {
                                                                                                          ReturnToPool(
                                                                                                              icon);
                                                                                                        }});
}

void DropItem::Reveal(const std::string& id) {
  constexpr float kSeconds = kRevealMs / 1000.f;
  // Its looks are loaded while its icon rises.
  StoreMgr::Instance()->KeepPagesOf(id);
  PlaySfx(Sfx::Treasure);
  SpriteRenderer* icon = ShowIcon(id, node->Position(), 1.5f);
  Sequence(this)
      .Append(TweenMove(icon->node, node->Position() + kUp * 2.f, kSeconds).Ease(Ease::Linear))
      .Join(TweenScale(icon->node, 4, kSeconds).Ease(Ease::Linear))
      .Join(TweenFade(icon, 0, kSeconds).Ease(Ease::Linear))
      .RealTime()
      .Then({this, [this, icon, id] {
               ReturnToPool(icon);
               Grant(id);
             }});
}

void DropItem::Grant(const std::string& id) {
  StoreMgr& store = *StoreMgr::Instance();
  const Rouge_Item* item = store.rougeItems.Get(id);
  const int slots = item ? StoreMgr::SlotsNeededBy(*item) : 0;
  store.AddItem(id);
  HoldGame(false);
  ReturnToPool(this);

  // The chest is already back in the pool, so from here on only locals and the store are used.
  if (slots == 0) return;
  store.SetCurrentItemSlot(store.CurrentItemSlot() + slots);
  // The exchange runs only once the slots are used up, so the full event fires a single time while
  // hasFull stays set.
  if (store.CurrentItemSlot() >= store.MaxItemSlot() && !std::exchange(store.hasFull, true)) store.OnItemPoolFull();
}

REGISTER_CLASS(DropItem);
