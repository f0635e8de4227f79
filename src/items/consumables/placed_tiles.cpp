// The consumables that change the cell under the player for a while.

#include "combat/grid/grid_manager.h"
#include "engine/assets/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/slider.h"
#include "game/hub/game_manager.h"
#include "items/consumables/consumable.h"
#include "items/item/item_script.h"

namespace {

/// It runs from its first use to the end of the run, to age its tiles.
class TileLayer : public Consumable {
 protected:
  struct Kind {
    Name tag;
    Name sortingLayer;
    float barHeight = 0;
  };

  explicit TileLayer(Kind kind) : kind_(kind) {}
  // Asked once for each new tile, so a random pick stays with its tile.
  virtual const char* PickSprite() const = 0;

 private:
  static constexpr float kLife = 30, kExtraLife = 15;
  static constexpr float kScale = 2;

  struct Tile {
    Vec2i cell;
    Grid* entry;
    Node* picture;
    Bar* bar;
    float life;
  };

  void OnUseItem() override { Lay(kLife * ItemPower()); }
  void OnReUseItem() override { Lay(kLife); }

  void Lay(float life) {
    const Vec2 place = GridCtrl::NormalizedPos(GameMgr::Instance().LastWalkablePos);
    const Vec2i cell = GridCtrl::Vec3ToVec2Int(place);
    // A cell holds one tile of this instance: laying on it again adds time, 18 s at power 1.2, and
    // draws nothing.
    if (const auto there = std::ranges::find(tiles_, cell, &Tile::cell); there != tiles_.end()) {
      there->life += kExtraLife * ItemPower();
      return;
    }
    Node* picture = Draw(place);
    Node* bar = InstantiateResource("UI/SliderBar", picture);
    bar->SetLocalPosition(kUp * kind_.barHeight);
    Grid* entry = GridCtrl::Instance()->NewGrid(cell, kind_.tag);
    GridCtrl::Instance()->AddGridInfo(entry);
    tiles_.push_back({cell, entry, picture, bar->ChildAs<Bar>(0), life});
    // Keeps the id running, which is what sends later uses to this instance and its tiles_ through
    // OnReUseItem.
    AddUpdate();
  }

  Node* Draw(Vec2 place) const {
    Node* picture = NewNode(kind_.tag);
    picture->SetPosition(place);
    picture->SetScale(kScale);
    auto* renderer = picture->Add<SpriteRenderer>();
    renderer->SetSprite(NeedSprite(PickSprite()));
    renderer->sortingLayer = kind_.sortingLayer;
    return picture;
  }

  // Replaces the base countdown, so item_timer is not spent and OnEnd is not reached from here,
  // even when tiles_ is empty.
  void OnUpadate(float deltaTime) override {
    for (Tile& tile : tiles_) {
      // The share is of kLife, not of the tile's own start: 15 s left shows 0.5, and a tile begun
      // with 45 s starts near 1.5.
      tile.bar->Show((tile.life -= deltaTime) / kLife);
      if (tile.life > 0) continue;
      GridCtrl::Instance()->RemoveGridInfo(tile.entry);
      Destroy(tile.picture);
    }
    // Erasing waits until the loop is over, because it would upset the iteration. Its test must
    // match the one above, or a destroyed picture would be ticked again or an entry left on the
    // grid.
    std::erase_if(tiles_, [](const Tile& tile) { return tile.life <= 0; });
  }

  Kind kind_;
  std::vector<Tile> tiles_;
};

struct Item_wall_script final : TileLayer {
  Item_wall_script() : TileLayer({"Wall", "Actors", 0.6f}) {}
  const char* PickSprite() const override { return "Icon_Item_wall"; }
};
REGISTER_CLASS(Item_wall_script);

struct Item_Grass_script final : TileLayer {
  Item_Grass_script() : TileLayer({"Grass", "Pickups", 0.4f}) {}

  /// A third of the tufts each way, the plain one a little more often.
  const char* PickSprite() const override {
    constexpr int kLastOfFirst = 32, kLastOfSecond = 65;
    const int roll = RandomInt(0, 100);
    if (roll <= kLastOfFirst) return "Icon_Item_Grass_1";
    // Rolls up to 32 have already returned: 50 gives the second tuft and 80 the plain one.
    return roll > kLastOfSecond ? "Icon_Item_Grass" : "Icon_Item_Grass_2";
  }
};
REGISTER_CLASS(Item_Grass_script);

}  // namespace
