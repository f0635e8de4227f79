/*
 * Checks that the parts an item's script takes are known before the item acts. One half spoils a
 * single part and expects an error at the item's config and no item given. The other half plays
 * the registry's items at their top level and compares the parts they really took with the
 * declared list, on which that early check depends.
 */
#include "items/item/item_parts.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "game/hub/game_manager.h"
#include "game/registry/registry.h"
#include "items/item/item_container.h"
#include "support/run_test.h"

namespace {

struct MissingPart {
  const char* item;
  const char* suffix;
};

/// A projectile taken at every call, a part taken only at a later level, and one of a numbered set.
const MissingPart kMissingParts[] = {
    {"Item_bats", "_proj"},
    {"Item_arrowTower", "_Tier2"},
    {"Item_mushroom", "4"},
    {"Item_shield", ""},
};

class ItemWithoutAPart : public Run, public testing::WithParamInterface<MissingPart> {
 protected:
  void SetUp() override {
    const std::string path = ItemPartPath(GetParam().item, GetParam().suffix);
    // Puts an object of another class under the part's path, so the path exists but holds no
    // template. It has to be in place before Start.
    AddContent(Table::Resources, path + ": {class: StatNameDic}", "mod.yaml");
    Start({});
  }
};

TEST_P(ItemWithoutAPart, IsReportedAtItsConfigAndNotGivenInsteadOfFailingWhenItActs) {
  const Name id = GetParam().item;
  Spawn("Enemy_zombie", {.at = {2, 0}, .hp = 100000, .still = true});
  // The granting and three seconds of play are both inside, so an error from either would be
  // caught.
  const std::string errors = ErrorsOf([&] {
    Player().m_item_mgr->AddItem(id);
    Player().m_item_mgr->AddItem(id);
    Wait(3);
  });
  EXPECT_THAT(errors, testing::HasSubstr(Format("{0}_sc: there is no template \"{1}\"", GetParam().item,
                                                ItemPartPath(GetParam().item, GetParam().suffix))));
  EXPECT_EQ(Player().m_item_mgr->GetMyItem(id), nullptr);
}

// Test names may hold only letters, digits and underscores. The suffix _proj loses its own
// underscore and gives Item_bats_proj, 4 gives Item_mushroom_4, and an empty suffix adds nothing.
INSTANTIATE_TEST_SUITE_P(Parts, ItemWithoutAPart, testing::ValuesIn(kMissingParts), [](const auto& info) {
  return std::string(info.param.item) + (*info.param.suffix ? "_" : "") +
         std::string(info.param.suffix).substr(*info.param.suffix == '_');
});

using DeclaredParts = Run;

/// A part that a script takes without declaring it would escape the content check, and fail the run that takes it.
TEST_F(DeclaredParts, EveryPartThatAnItemTakesAtItsTopLevelIsDeclared) {
  const VersionScobj& registry = *GameMgr::Instance().versionScobj;
  for (const std::string& id : registry.AddItems) {
    Start({});
    // Three targets that neither move nor die soon, at (2, 1), (3, 0) and (4, -1), so that attacks
    // have something to act on.
    for (int k = 0; k < 3; ++k) Spawn("Enemy_zombie", {.at = {2.f + k, 1.f - k}, .hp = 100000, .still = true});
    Rouge_Item& item = Give(id);
    Give(id, item.item_max_level());
    // Parts are recorded as they are taken, so the item needs time to go through its attacks. One
    // not taken within these ten seconds is not checked.
    Wait(10);
    for (const std::string_view suffix : item.PartsTaken()) {
      const bool declared = std::ranges::any_of(
          ItemParts::All(), [&](const ItemParts::Part& part) { return part.item == id && part.suffix == suffix; });
      EXPECT_TRUE(declared) << id << " takes \"" << suffix << "\" undeclared";
    }
  }
}

}  // namespace
