#include "catalogue/towers/tower_item.h"
#include "engine/render/line_renderer.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kLaserTowerParts("Item_laserTower", {"_Tier1", "_Tier2", "_Tier3"});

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
    /// Where every beam starts: the first beam's end of the tower.
    Vec2 shootPos = kZero;
    /// Shared by its beams, so that more of them charge faster.
    float hitTimer = 0;
  };

  void OnBuilt(int i, bool isNew) override {
    Lamp& lamp = lamps_[i];
    if (isNew) lamp.anchor = UserPosition();
    if (!isNew) posts[i].tower->SetPosition(lamp.anchor);
    lamp.beams.clear();
    for (int b = 0; b < posts[i].tier - '0'; ++b) lamp.beams.push_back({posts[i].tower->ChildAs<LineRenderer>(b)});
    lamp.shootPos = lamp.beams[0].line->node->Position();
    for (const Beam& beam : lamp.beams) Collapse(lamp, beam);
  }

  void OnUpadate(float deltaTime) override {
    if ((updateInterval -= deltaTime) <= 0) {
      updateInterval = kRefreshSeconds;
      UpdateStat();
    }
    for (int i = 0; i < Count(posts); ++i) Shine(lamps_[i], deltaTime);
  }

  /// Every beam goes dark; those that hold a target light again in this frame's step.
  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    for (int i = 0; i < Count(posts); ++i) {
      for (const Beam& beam : lamps_[i].beams) Collapse(lamps_[i], beam);
    }
  }

  /// A beam that searches or lets go ends the tower's turn. Those after it keep what they showed.
  void Shine(Lamp& lamp, float deltaTime) {
    for (Beam& beam : lamp.beams) {
      if (!beam.target) return Search(lamp, beam);
      if (beam.target->Hp() <= 0 || Distance(beam.target->Position(), lamp.anchor) > kLeash * item_range) {
        lamp.hitTimer = 0;
        beam.target = nullptr;
        return Collapse(lamp, beam);
      }
      Charge(lamp, beam, deltaTime);
    }
  }

  void Search(const Lamp& lamp, Beam& beam) const {
    Entity* found = NearestEnemy(lamp.anchor, item_range);
    if (!found || found->Hp() <= 0) return Collapse(lamp, beam);
    beam.target = found;
    Draw(lamp, beam);
  }

  void Charge(Lamp& lamp, const Beam& beam, float deltaTime) {
    lamp.hitTimer += deltaTime;
    Draw(lamp, beam);
    beam.line->SetWidth(lamp.hitTimer * 1.5f + 0.15f);
    if (lamp.hitTimer < interval) return;
    Collapse(lamp, beam);
    lamp.hitTimer -= interval;
    Hit(beam.target, NewDmgInfo(item_baseDmg, false, 0, DamageType::Special, this, 1, 1, true, 1));
  }

  static void Draw(const Lamp& lamp, const Beam& beam) {
    beam.line->SetPoints({lamp.shootPos, beam.target->Position()});
    beam.line->visible = true;
  }

  static void Collapse(const Lamp& lamp, const Beam& beam) {
    beam.line->SetPoints({lamp.shootPos, lamp.shootPos});
    beam.line->visible = false;
  }

  std::array<Lamp, kMostTowers> lamps_;
  float updateInterval = kRefreshSeconds;
};
REGISTER_CLASS(Item_laserTower_script);

}  // namespace
