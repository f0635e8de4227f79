#include "combat/lasers/lasers.h"
#include "core/sprite_animator.h"
#include "engine/tween/tween.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kZapperParts("Item_zapper", {""});

/// Swings toward the nearest enemy and fires a beam from each of its emitters. With a short interval it is brisker, and
/// its beams are thinner.
class Item_zapper_script final : public Rouge_Item {
  struct Pace {
    float turnSeconds;
    int holdMs;
    float width;
    float beamSeconds;
  };
  static constexpr Pace kSlow{0.2f, 800, 0.7f, 0.6f};
  static constexpr Pace kBrisk{0.1f, 500, 0.4f, 0.3f};
  static constexpr float kSlowInterval = 1;
  static constexpr int kSpareEmitters = 2;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    zapper = AttachPrefab();
    restRotation_ = zapper->LocalRotation();
    for (int k = 0; k < maxProjCount() + kSpareEmitters; ++k) {
      if (auto* laser = zapper->ChildAs<CustomLaser>(k)) lineRenderers.push_back(laser);
    }
    UpdateStat();
  }

  void IntervalAction() override {
    const Pace pace = interval >= kSlowInterval ? kSlow : kBrisk;
    UpdateStat();
    const Vec2 aim = AutoDir(UserPosition(), item_range);
    TweenLocalRotate(zapper, StaticFunc::Euler(aim, -180), pace.turnSeconds)
        .Then({this, [this, aim, pace, beams = item_proj] { Fire(aim, pace, beams); }});
    After(pace.holdMs, [this, pace] { TweenLocalRotate(zapper, restRotation_, pace.turnSeconds); });
    item_timer = -pace.holdMs / 1000.f;
  }

  void Fire(Vec2 aim, const Pace& pace, int beams) {
    zapper->Get<Spirate_player>()->ChangeTag(SpriteType::Run);
    for (int k = 0; k < std::min(beams, Count(lineRenderers)); ++k) {
      const DmgInfoPtr record = CreateDmgInfo();
      record->dmg_knockDir = aim;
      lineRenderers[k]->Init({.start = lineRenderers[k]->node->Position(),
                              .direction = aim,
                              .length = item_range,
                              .dmg = record,
                              .width = pace.width,
                              .seconds = pace.beamSeconds});
    }
  }

  Node* zapper = nullptr;
  /// Each returns itself to the pool, but under its own name, which nobody takes from.
  std::vector<CustomLaser*> lineRenderers;
  float restRotation_ = 0;
};

}  // namespace

REGISTER_CLASS(Item_zapper_script);
