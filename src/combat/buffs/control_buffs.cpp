/*
 * Takes an owner out of its own control for a number of fixed steps, to freeze, flee or dance. The
 * kinds set up their own state before the shared base makes the switch, since that may kill the
 * owner and so run `Remove` at once. Fear and the dance move the owner's node themselves in each
 * step, and count down last because that may clear `buff_owner`. A repeat application does not
 * lengthen these two.
 */
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mark.h"
#include "combat/grid/grid_manager.h"
#include "core/geometry/directions.h"
#include "core/geometry/layers.h"
#include "core/sprite_animator.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"

namespace {

const PoolKey kFearMark{"Partical/Partical_fear"};

/// Takes over its owner's movement, and makes it harmless to touch. A kind calls these last, since either may find that
/// the owner has no health left and kill it.
class ControlBuff : public Buff {
 public:
  void Add(int duration, int level) override {
    Buff::Add(duration, level);
    // Counted, so that when two of these overlap, the end of one leaves the other's hold in place.
    ++buff_owner->collider_dmg_int;
    buff_owner->ChangeToForceActionMode();
  }

  void Remove() override {
    --buff_owner->collider_dmg_int;
    buff_owner->ChangeToNormalActionMode();
  }
};

class Buff_Frozen final : public ControlBuff {
 public:
  void Add(int duration, int level) override {
    Pose(kIce, false);
    // At a strength of 1.5, a duration of 20 steps becomes 30.
    ControlBuff::Add(Cut(DebuffPower() * duration), level);
  }

  void ReAdd(int duration, int) override { LastAtLeast(Cut(DebuffPower() * duration)); }

  void Remove() override {
    Pose(kThawed, true);
    ControlBuff::Remove();
  }

 private:
  static constexpr Color kIce = Color::Hex(0x6C96FF);
  static constexpr Color kThawed = Color::Hex(0xCACACF);

  void Pose(Color tint, bool moving) {
    Spirate_player* animator = buff_owner->spirate_Player;
    if (!animator) return;
    animator->play = moving;
    if (auto* picture = animator->node->Get<SpriteRenderer>()) picture->color = tint;
  }
};
REGISTER_CLASS(Buff_Frozen);

/// The owner runs against the flow field.
class Buff_Fear final : public ControlBuff {
 public:
  void Add(int duration, int level) override {
    // Read once, so a later change of speed does not affect the flight.
    speed_ = buff_owner->MoveSpeed();
    mark_.Show(*buff_owner);
    ControlBuff::Add(duration, level);
  }

  void Update(float deltaTime) override {
    if (const GridCtrl* map = GridCtrl::Instance()) map->MovePostion(buff_owner->node, speed_, deltaTime, true);
    mark_.Follow(*buff_owner);
    CountDown();
  }

  void Remove() override {
    mark_.Hide();
    if (!buff_owner->HasDie) buff_owner->node->SetLayer(Defult_Layer::Layer_Enemy);
    ControlBuff::Remove();
  }

 private:
  BuffMark<Spirate_player> mark_{kFearMark, kMarkOverhead};
  float speed_ = 0;
};
REGISTER_CLASS(Buff_Fear);

/// The owner dances, with no regard for walls.
class Buff_partyTime final : public ControlBuff {
 public:
  void Add(int duration, int level) override {
    // 0 to 19 paces, 20 to 39 circles and the rest side-steps, which is about half of all rolls.
    const int roll = RandomInt(0, 78) / 20;
    dance_ = roll == 0 ? Dance::Pace : roll == 1 ? Dance::Circle : Dance::SideStep;
    axis_ = StaticFunc::GetRandomDir();
    reach_ = RandomFloat(0.5f, 1);
    turningPoint_ = buff_owner->Position() + axis_ * reach_;
    outward_ = true;
    heading_ = Dot(kUp, axis_);
    turnRate_ = RandomFloat(360, 720);
    ControlBuff::Add(duration, level);
  }

  void Update(float deltaTime) override {
    const Vec2 velocity = dance_ == Dance::Pace ? Pace() : dance_ == Dance::Circle ? Circle(deltaTime) : SideStep();
    buff_owner->node->Move(velocity * deltaTime);
    if (Spirate_player* animator = buff_owner->spirate_Player) {
      animator->SetFlip(dance_ == Dance::SideStep ? velocity.x < 0 : velocity.x >= 0);
    }
    CountDown();
  }

 private:
  enum class Dance { Pace, Circle, SideStep };

  // Turns back within about 0.32 of the turning point, and outward again at twice the reach from
  // it; in between it keeps its way. With a reach of 0.5, the far end lies 0.5 behind the start.
  Vec2 Pace() {
    const float distanceSquared = LengthSquared(buff_owner->Position() - turningPoint_);
    if (distanceSquared <= 0.1f) outward_ = false;
    if (distanceSquared >= 4 * reach_ * reach_) outward_ = true;
    return outward_ ? axis_ : -axis_;
  }

  Vec2 Circle(float deltaTime) {
    const Vec2 before = StaticFunc::GetDir(heading_);
    heading_ += turnRate_ * deltaTime;
    // The difference of the two headings gives only the direction. A base stat of 50 makes the
    // speed 1 unit a second.
    const float speed = 0.2f * (buff_owner->BaseStatOf(StatName::stat_move_speed) / 10);
    return Normalized(StaticFunc::GetDir(heading_) - before) * speed;
  }

  // Changes side every five steps: with 12 left it goes right for three, then left for five.
  Vec2 SideStep() const { return (buff_duration % 10 > 4 ? kLeft : kRight) * 3.f; }

  Dance dance_ = Dance::Pace;
  Vec2 axis_ = kZero;
  Vec2 turningPoint_ = kZero;
  float reach_ = 0;
  bool outward_ = true;
  float heading_ = 0;
  float turnRate_ = 0;
};
REGISTER_CLASS(Buff_partyTime);

}  // namespace
