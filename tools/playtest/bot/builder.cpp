/*
 * Puts part of the run's income into towers around the keep. CountIncome feeds a fund, Act picks a
 * site and clicks it or asks to be walked there, and the open panel is then worked until the fund
 * pays. CountIncome has to come before Act, because its first survey finds the sites and chooses
 * the kind of tower that prices depend on.
 */
#include "playtest/bot/builder.h"

#include "combat/grid/grid_manager.h"
#include "combat/model/entity.h"
#include "core/geometry/layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "game/hub/game_manager.h"
#include "items/shop/store.h"
#include "playtest/driver.h"
#include "tower/mode/defended_base.h"
#include "tower/mode/tower_panel.h"
#include "tower/tower.h"

namespace {

/// Of the points that it earns. The rest is for the shop.
constexpr float kTowerShare = 0.55f;
/// How much farther from the keep it would go for a powered base, or to build rather than raise a tower by a level.
constexpr float kPoweredDetour = 6, kLevelDetour = 1;
/// It turns back when it has strayed this far from the keep.
constexpr float kLeash = 14;

TowerModPanelCtrl& Panel() { return *TowerModPanelCtrl::Instance(); }
Vec2 KeepPosition() { return TMod_MainManager::Instance()->node->Position(); }
bool IsPowered(const Node* site) { return site->Layer() == Defult_Layer::Layer_PoweredTowerBase; }

}  // namespace

// Refuses a point that is off the canvas or under a UI node, where the click would not reach the
// world.
bool ClickInWorld(Vec2 point) {
  const Vec2 onScreen = Camera::Main()->WorldToScreen(point);
  if (!kCanvas.Contains(onScreen) || UiNodeAt(onScreen)) return false;
  Input::Click(onScreen);
  return true;
}

// Returns true while the panel is open, even when it only waits for an animation.
bool Builder::Act() {
  if (!TowerModPanelCtrl::Instance()) return false;
  if (Panel().isOpen) {
    if (!Panel().isAnim) WorkPanel();
    return true;
  }

  Node* site = NextSite();
  const bool affordable = site && PriceAt(site) <= Savings();
  // Later lines overrule earlier ones: the boss comes before a site out of reach, and that before
  // the way back to the keep.
  errand.reset();
  if (Distance(GameMgr::Instance().PlayerPosition, KeepPosition()) > kLeash) errand = KeepPosition();
  if (affordable && !ClickInWorld(site->Position())) errand = GridCtrl::Instance()->NearestWalkable(site->Position());
  if (Panel().BossApear) errand = Panel().Boss->Position();
  return false;
}

// The points in hand are a ceiling, as the shop draws on them too: a fund of 40 with 25 points
// left gives 25.
int Builder::Savings() const { return std::min(Cut(fund_), StoreMgr::Instance()->StorePoint()); }

void Builder::Survey() {
  for (const Collider* collider : Scene::Current().FindAll<Collider>()) {
    Node* node = collider->node;
    if (node->Layer() == Defult_Layer::Layer_TowerBase || IsPowered(node)) sites_.push_back(node);
  }
  ChooseKind();
}

void Builder::CountIncome() {
  if (!TowerModPanelCtrl::Instance()) return;
  if (sites_.empty()) Survey();
  const int points = StoreMgr::Instance()->StorePoint();
  // A drop in points counts as no income. Going from 100 to 70 to 90 earns 0 and then 20, of which
  // 11 go to the fund.
  const int earned = std::max(0, points - std::exchange(pointsSeen_, points));
  if (NextSite()) {
    fund_ += kTowerShare * earned;
  } else {
    // With nothing left to build or raise, the savings fall to zero and hold nothing back from the
    // shop.
    fund_ = 0;
  }
}

Node* Builder::NextSite() const {
  Node* best = nullptr;
  float bestDistance = INFINITY;
  for (Node* site : sites_) {
    const Tower* tower = Panel().TowerDics.Get(site);
    if (tower && tower->IsMaxLevel()) continue;
    // The lowest score wins: a powered base 9 away scores 3 and beats a plain one at 4, which in
    // turn beats a level 2 tower at 3, scoring 5.
    const float distance = Distance(site->Position(), KeepPosition()) - (IsPowered(site) ? kPoweredDetour : 0) +
                           (tower ? kLevelDetour * tower->Level : 0);
    if (distance < bestDistance) best = site, bestDistance = distance;
  }
  return best;
}

int Builder::PriceAt(Node* site) const {
  const Tower* tower = Panel().TowerDics.Get(site);
  return tower ? tower->buyRequirePt : kind_->At(1, IsPowered(site)).price;
}

// Draws without repeats until the list runs out, then refills it.
void Builder::ChooseKind() {
  if (untried_.empty()) untried_ = Panel().towerScobjs;
  kind_ = untried_[random_.Int(0, Count(untried_))];
  std::erase(untried_, kind_);
}

void Builder::WorkPanel() {
  Node* site = Panel().curObj;
  const int price = PriceAt(site);
  // The site or the savings may no longer match the plan, so it backs out instead of buying.
  if (site != NextSite() || price > Savings()) return Input::Tap(Key::MouseRight);

  if (Panel().TowerDics.Contains(site)) {
    if (Driver::Click("Built/Upgrade")) fund_ -= price;
  } else if (Driver::Click("Catalogue/" + kind_->TowerID) && Driver::Click("Catalogue/Build")) {
    fund_ -= price;
    ChooseKind();
  }
}
