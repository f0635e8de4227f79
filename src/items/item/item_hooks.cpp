/*
 * Connects an item's handlers to the events of its owner and counts the kinds of items gained
 * beside it. One switch pairs a hook with its event and handler and serves for both adding and
 * removing, so that a removal names the same pair as the addition before it. A rest ends with a
 * fresh subscription from a timer.
 */
#include "combat/model/entity.h"
#include "core/events/events.h"
#include "items/item/item.h"

void Rouge_Item::Subscribe(Hook hook) {
  // Removing first keeps a single registration where the hook is already in place, as when two
  // overlapping rests both end here.
  SetSubscribed(hook, false);
  SetSubscribed(hook, true);
}

void Rouge_Item::Rest(Hook hook, int milliseconds) {
  Unsubscribe(hook);
  After(milliseconds, [this, hook] { Subscribe(hook); });
}

void Rouge_Item::SetSubscribed(Hook hook, bool subscribed) {
  const auto set = [&](const auto& event, auto method) {
    if (subscribed) {
      user->eventManager.AddEvent(event, {this, method});
    } else {
      user->eventManager.RemoveEvent(event, {this, method});
    }
  };
  switch (hook) {
    case Hook::BeforeDamageTarget: return set(EntityEvents::AboutToDamageEnemy, &Rouge_Item::BeforeDamageTarget);
    case Hook::OnDamageTarget: return set(EntityEvents::DamagedEnemy, &Rouge_Item::OnDamageTarget);
    case Hook::OnKillTarget: return set(EntityEvents::KilledEnemy, &Rouge_Item::OnKillTarget);
    case Hook::OnDodgeDamage: return set(EntityEvents::Dodged, &Rouge_Item::OnDodgeDamage);
    case Hook::OnBlockDamage: return set(EntityEvents::Blocked, &Rouge_Item::OnBlockDamage);
    case Hook::BeforeGetHurt: return set(EntityEvents::AboutToBeHurt, &Rouge_Item::BeforeGetHurt);
    case Hook::OnGetHurt: return set(EntityEvents::Hurt, &Rouge_Item::OnGetHurt);
    case Hook::BeforeDead: return set(EntityEvents::AboutToDie, &Rouge_Item::BeforeDead);
    case Hook::OnAddBuff: return set(EntityEvents::BuffGiven, &Rouge_Item::OnAddBuff);
    case Hook::OnEBuffRemoved: return set(EntityEvents::BuffRemoved, &Rouge_Item::OnEBuffRemoved);
    case Hook::OnAddNewItem: return set(EntityEvents::NewItemAdded, &Rouge_Item::OnAddNewItem);
    case Hook::OnPlayerLevelUp: return set(EntityEvents::LevelUp, &Rouge_Item::OnPlayerLevelUp);
  }
}

void Rouge_Item::OnAddNewItem(Rouge_Item* item) {
  constexpr std::array<std::string_view, 8> kKinds{"强化", "燃烧", "流水", "雷电", "激光", "利器", "弹幕", "召唤物"};
  constexpr int kMostCounted = 4;
  // Copies of this item, itself included, are not counted.
  if (item->GetItemID() == GetItemID()) return;
  const std::string kind = item->GetItemTag();
  for (int i = 0; i < Count(kKinds); ++i) {
    // `cards[i]` belongs to `kKinds[i]`, and a fifth item of one kind leaves its count at 4.
    if (kKinds[i] == kind && cards[i] < kMostCounted) ++cards[i];
  }
}
