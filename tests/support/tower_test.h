#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "items/shop/store.h"
#include "support/item_test.h"
#include "tower/mode/tower_panel.h"
#include "tower/tower.h"

/// A run on an open tower map without waves. It has a base of each kind, and its keep far to the north.
class TowerTest : public ItemTest {
 protected:
  static constexpr Vec2 kKeep{0, 15};

  void SetUp() override {
    Boot();
    AddContent(Table::Scenes, R"(
Proving:
  base: Maps/TowerDefence
  children:
    Grid: {GridCtrl: {MapLeftUp: [-20, 20], MapRightDown: [20, -20]}}
    Keep: {base: Towers/Keep, position: [0, 15]}
    Plain: {base: Towers/Base, position: [-4, 2]}
    Powered: {base: Towers/PoweredBase, position: [4, 2]}
)");
    Restart();
  }

  void Restart() {
    Start({.map = "Proving"});
    Wait(0.4f);
  }

  static TowerModPanelCtrl& Panel() { return *TowerModPanelCtrl::Instance(); }
  static int Points() { return StoreMgr::Instance()->StorePoint(); }
  static TowerScobj& ConfigOf(const std::string& id) { return *NeedConfig<TowerScobj>(id + "_sc"); }

  void WaitForSlide() {
    for (int frame = 0; frame < 100 && Panel().isAnim; ++frame) Frames(1);
  }

  void Open(std::string_view base) {
    Input::Click(Camera::Main()->WorldToScreen(NodeAt(base).Position()));
    Frames(1);
    WaitForSlide();
  }

  /// Through the panel, with points to spare. The tower draws no special.
  Tower& Build(const std::string& id, std::string_view base = "Plain") {
    ConfigOf(id).PTag.clear();
    StoreMgr::Instance()->ChangePt(10);
    Open(base);
    Click("Catalogue/" + id);
    Click("Catalogue/Build");
    WaitForSlide();
    Tower* tower = Panel().TowerDics.Get(&NodeAt(base));
    if (!tower) throw std::runtime_error(id + " was not built");
    return *tower;
  }

  void Sell(std::string_view base = "Plain") {
    Open(base);
    Click("Built/Sell");
    WaitForSlide();
  }

  /// A dummy that no hit moves.
  static Rouge_Enemy& Post(const Tower& tower, Vec2 offset = {2, 0}) {
    Rouge_Enemy& post = Dummy(tower.mVec + offset);
    post.SetStat(StatName::stat_knockback_def, 100);
    return post;
  }
};
