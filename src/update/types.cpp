// The classes that the game can ask for by name. A new consumable needs a line here.
#include "update/types.h"

#include "update/consumable.h"
#include "update/item_manager.h"

namespace HotUpdate {
namespace {

Members PlayerType() {
  using namespace Player;
  Members type;
  type.Offer("Init", Init).Offer("LevelUp", LevelUp);
  // Each shape is taken from the function itself, so `GetStat` is offered as `int(Stat)`, and a
  // `Bind` with `int(int)` would find nothing.
  type.Offer("GetStat", GetStat).Offer("GetBaseStat", GetBaseStat).Offer("ChangeStat", ChangeStat);
  type.Offer("GetTempStat", GetTempStat).Offer("ChangeTempStat", ChangeTempStat);
  type.Offer("GetExtraValue", GetExtraValue).Offer("ChangeExtraValue", ChangeExtraValue);
  type.Offer("GetSpecialValue", GetSpecialValue).Offer("ChanfeSpecialValue", ChanfeSpecialValue);
  type.Offer("GetCardValue", GetCardValue).Offer("ChangeCardValue", ChangeCardValue);
  return type;
}

template <class T>
Members ConsumableType() {
  // The return type is spelt out because `InitItem` binds exactly
  // `std::shared_ptr<HotConsumable>()`; a pointer to `T` would not be found. `make_shared` sets up
  // the ownership that `OnInit` relies on.
  return Members().Offer("New", []() -> std::shared_ptr<HotConsumable> { return std::make_shared<T>(); });
}

const std::map<std::string, Members> kTypes{
    {"Host", Members().Offer("Attach", Host::Attach)},
    {"Player", PlayerType()},
    {"ItemMgr", Members().Offer("InitItem", ItemMgr::InitItem).Offer("UpdateHotItems", ItemMgr::UpdateHotItems)},
    {"HotConsumable_bread", ConsumableType<HotConsumable_bread>()},
    {"HotConsumable_sandWich", ConsumableType<HotConsumable_sandWich>()},
};

}  // namespace
}  // namespace HotUpdate

const Members* GetType(const char* name) {
  // `name` must not be null, as a string is made of it for the lookup. The pointer returned stays
  // good, since the table is constant.
  const auto found = HotUpdate::kTypes.find(name);
  return found == HotUpdate::kTypes.end() ? nullptr : &found->second;
}
