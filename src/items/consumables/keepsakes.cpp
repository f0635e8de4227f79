// The consumables that act once, when they are bought.

#include "enemies/manager/enemy_manager.h"
#include "engine/assets/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/hub/game_manager.h"
#include "items/consumables/consumable.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

/// Whoever wears it draws a knight.
class Item_crown_script final : public Consumable {
  static constexpr Vec2 kOnHead{0, 0.4f};

  // Only this entry is extended; a purchase that arrives through OnReBuyItem runs WhenBuyItem
  // alone and brings no crown or knight.
  void OnBuyItem() override {
    WhenBuyItem();
    // A child of the owner's node, so it follows the owner without a tick of its own.
    Node* crown = NewNode("Crown", user->node);
    crown->SetLocalPosition(kOnHead);
    auto* picture = crown->Add<SpriteRenderer>();
    picture->SetSprite(NeedSprite("Icon_Item_crown"));
    picture->sortingLayer = "PlayerLayer";
    picture->order = 1;

    EnemyCtrl& horde = *EnemyCtrl::Instance();
    horde.SpawnEnemy("Enemy_knight", horde.GetSpawnPoints(), GameMgr::Instance().Level);
  }
};
REGISTER_CLASS(Item_crown_script);

/// More and readier dashes, for less protection.
class Item_boots_script final : public Consumable {
  void OnBuyItem() override {
    WhenBuyItem();
    AddDmgReduction(-0.1f);
    // InitItem sets player only for an owner that is a Rouge_Player, so this script needs one.
    player->AddArmor(-10);
    ++player->MaxDashCount;
    player->dashRecoverTime = player->DashRecoverTime() - 0.15f;
  }
};
REGISTER_CLASS(Item_boots_script);

class Item_pokpokCat_script final : public Consumable {
  void OnBuyItem() override {
    WhenBuyItem();
    // The rate lives in the shared EnemyCtrl, so purchases add up there: three raise it by 0.3.
    EnemyCtrl::Instance()->GoldIncreasePerMinute += 0.1f;
  }
};
REGISTER_CLASS(Item_pokpokCat_script);

// All that the foods do is in their configs.
class Item_cake_script final : public Consumable {};
// With nothing overridden, a purchase runs WhenBuyItem and a use runs the base OnUseItem with its
// countdown.
class Item_sandwich_script final : public Consumable {};
class Item_donut_script final : public Consumable {};
class Item_Burg_script final : public Consumable {};
REGISTER_CLASS(Item_cake_script);
REGISTER_CLASS(Item_sandwich_script);
REGISTER_CLASS(Item_donut_script);
REGISTER_CLASS(Item_Burg_script);

}  // namespace
