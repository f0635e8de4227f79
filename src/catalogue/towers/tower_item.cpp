/*
 * Keeps the item's towers in step with its level and fires each on its own countdown. Adding and
 * levelling both lead to BuildToPlan, which places or replaces towers and reports each to OnBuilt.
 * From then on OnUpadate calls Shoot.
 */
#include "catalogue/towers/tower_item.h"

#include "core/scene/map_needs.h"
#include "core/scene/sorting_manager.h"
#include "items/item/item_script.h"

namespace {

const MapNeeds kMapNeeds("the tower items", {"SortingMgr"});

}  // namespace

void TowerItem::OnAdd() {
  Rouge_Item::OnAdd();
  UpdateStat();
  BuildToPlan();
}

void TowerItem::OnLevelUp() {
  Rouge_Item::OnLevelUp();
  BuildToPlan();
}

Vec2 TowerItem::PlaceOf(int index) const { return posts[index].tower->Position(); }

void TowerItem::BuildToPlan(bool anew) {
  constexpr float kNearPlayer = 3;
  const std::string_view tiers = plan_[std::min(item_levelup(), Count(plan_) - 1)];
  posts.resize(tiers.size());
  for (int i = 0; i < Count(posts); ++i) {
    // A new post has tier 0, which matches no digit, so it is always built; going from "1" to "11"
    // leaves the first tower untouched.
    if (std::exchange(posts[i].tier, tiers[i]) == tiers[i] && !anew) continue;
    Node* old = std::exchange(posts[i].tower, CreatPrefab(std::string("_Tier") + tiers[i]));
    if (old) old->SetActive(false);
    posts[i].tower->SetPosition(old ? old->Position() : StaticFunc::GetRandomMoveablePos(UserPosition(), kNearPlayer));
    SortingMgr::Instance()->AddTransform(posts[i].tower, 0);
    OnBuilt(i, !old);
  }
}

void TowerItem::OnUpadate(float deltaTime) {
  for (int i = 0; i < Count(posts); ++i) {
    if ((posts[i].countdown -= deltaTime) > 0) continue;
    UpdateStat();
    // Set before Shoot, so that Shoot can put a shorter wait in its place.
    posts[i].countdown = interval;
    Shoot(i);
  }
}
