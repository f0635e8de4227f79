#pragma once

#include <array>

#include "core/events/events.h"
#include "items/item/item_widget.h"

class Consumable;

/// What one player owns during one run. It makes, levels and ticks the items, which the scene keeps in memory.
class Rouge_Item_Mgr final : public Object {
 public:
  explicit Rouge_Item_Mgr(Entity* owner);

  /// One purchase: a new item, a level of an owned one, or a consumable. An id without a config is an error.
  void AddItem(Name id);
  /// Does nothing at the top level, or for an item that is not owned.
  void LevelUpItem(Name id);
  /// Ticks the items, faster or slower with the owner's attack speed, and the running consumables.
  void UpdateItem(float deltaTime);

  /// Null when it is not owned.
  Rouge_Item* GetMyItem(Name id) const { return ItemDics.Get(id); }
  const ItemTable& m_ItemDics() const { return ItemDics; }
  /// Of the combine table's entry; 0 without one.
  int GetItemCount(Name id) const;

  /// These pass the items on to the result screen, and then let them go.
  void GameOver() { EndRun(Events::GameLostWithItems); }
  void GameWin() { EndRun(Events::GameWonWithItems); }
  /// Lets the items go. Neither they nor the container hear any event afterwards.
  void ClearAll();

  Entity* user = nullptr;
  ItemTable ItemDics;
  ItemTable ItemCombines;
  /// The consumables that are running. They enter and leave by themselves.
  OrderedMap<Name, Consumable*> UpdateConsumables;
  /// The one HUD tile of each consumable that has one.
  OrderedMap<Name, ItemWidget> Icons;
  /// The damage of all items. It starts at 1 because it divides.
  int SumDamage = 1;
  /// True at the player's two classes.
  std::array<bool, 5> IsStyle{};
  /// Makes summons destroy the enemy projectiles that they touch.
  bool Summon_ClearProj = false;
  /// The tick of the items in separately loaded code, if there is any.
  Handler<float> UpdateHotItem;

 private:
  void BuyConsumable(Name id);
  void AddNewItem(Name id);
  void EndRun(const GlobalEvent<const ItemTable&>& result);
};
