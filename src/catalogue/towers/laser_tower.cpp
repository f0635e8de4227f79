#include "catalogue/towers/tower_item.h"
#include "engine/render/line_renderer.h"
#include "items/item/item_script.h"

namespace {

/// Each tower has as many beams as its tier. A beam stays on one enemy and swells until it strikes.
class Item_laserTower_script final : public TowerItem {
 public:
  Item_laserTower_script() : TowerItem({"1", "11", "22", "222", "333"}) {}

 private:
  static constexpr float kRefreshSeconds = 2;
  /// A beam lets go at this many times the range.
  static constexpr float kLeash = 1.25f;

  struct Beam {
    LineRenderer* line = nullptr;
    Entity* target = nullptr;
  };
  struct Lamp {
    std::vector<Beam> beams;
    /// Where the player stood when it was first built. It searches from there, and later tiers stand there.
    Vec2 anchor = kZero;
    /// Shared by its beams, so that more of them charge faster.
    float hitTimer = 0;
  };

  void OnBuilt(int i, bool isNew) override {
    Lamp& lamp = lamps_[i];
    if (isNew) lamp.anchor = UserPosition();
    if (!isNew) posts[i].tower->SetPosition(lamp.anchor);
    lamp.beams.clear();
    for (int b = 0; b < posts[i].tier - '0'; ++b) lamp.beams.push_back({posts[i].tower->ChildAs<LineRenderer>(b)});
  }

  void OnUpadate(float deltaTime) override {
    if ((updateInterval -= deltaTime) <= 0) {
      updateInterval = kRefreshSeconds;
      UpdateStat();
    }
    for (int i = 0; i < Count(posts); ++i) Shine(lamps_[i], deltaTime);
  }

  /// A beam that searches or lets go ends the tower's turn, and those after it stay dark.
  void Shine(Lamp& lamp, float deltaTime) {
    for (const Beam& beam : lamp.beams) beam.line->visible = false;
    for (Beam& beam : lamp.beams) {
      if (!beam.target) {
        beam.target = NearestEnemy(lamp.anchor, item_range);
        return;
      }
      if (beam.target->Hp() <= 0 || Distance(beam.target->Position(), lamp.anchor) > kLeash * item_range) {
        lamp.hitTimer = 0;
        beam.target = nullptr;
        return;
      }
      Charge(lamp, beam, deltaTime);
    }
  }

  void Charge(Lamp& lamp, const Beam& beam, float deltaTime) {
    lamp.hitTimer += deltaTime;
    beam.line->points = {beam.line->node->Position(), beam.target->Position()};
    beam.line->SetWidth(lamp.hitTimer * 1.5f + 0.15f);
    beam.line->visible = lamp.hitTimer < interval;
    if (beam.line->visible) return;
    lamp.hitTimer -= interval;
    Hit(beam.target, NewDmgInfo(item_baseDmg, false, 0, DamageType::Special, this, 1, 1, true, 1));
  }

  std::array<Lamp, kMostTowers> lamps_;
  float updateInterval = kRefreshSeconds;
};
REGISTER_CLASS(Item_laserTower_script);

}  // namespace
