/*
 * Weakens an owner without taking control of it, by changing its numbers on `Add` and putting back
 * as much on `Remove`. For that to come out even, a repeated shock only lasts longer, and a
 * repeated slow is settled against what is already taken. The last kind changes nothing on its
 * owner.
 */
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mark.h"
#include "engine/render/sprite_renderer.h"

namespace {

const PoolKey kShockMark{"Imgs/Electric_mark"};

/// Shock: the owner takes more damage, above all from the elements.
class Buff_Electric final : public Buff {
 public:
  void Add(int duration, int level) override {
    Buff::Add(duration, level);
    ChangeReductions(-1);
    mark_.Show(*buff_owner);
  }

  void ReAdd(int duration, int) override { LastAtLeast(duration); }

  void Update(float) override {
    mark_.Follow(*buff_owner);
    CountDown();
  }

  void Remove() override {
    ChangeReductions(1);
    mark_.Hide();
  }

 private:
  static constexpr float kElementalLoss = 0.5f;
  static constexpr float kOtherLoss = 0.25f;

  // An elemental reduction of 0.2 becomes -0.3 under shock. Both calls must use the same amounts,
  // or the owner would keep a remainder.
  void ChangeReductions(int sign) {
    buff_owner->elementalDmgReduce += sign * kElementalLoss;
    buff_owner->meleeDamageReduce += sign * kOtherLoss;
    buff_owner->miniondamageReduce += sign * kOtherLoss;
    buff_owner->rangedDamageReduce += sign * kOtherLoss;
  }

  BuffMark<SpriteRenderer> mark_{kShockMark, kMarkOverhead};
};
REGISTER_CLASS(Buff_Electric);

const PoolKey kSlowMark{"Imgs/Slower_mark"};

/// Takes its level in percent off the owner's base speed. The strongest application holds.
class Buff_Slower final : public Buff {
 public:
  void Add(int duration, int level) override {
    Buff::Add(Cut(DebuffPower() * duration), level);
    SlowBy(level);
    ShowMark();
  }

  void ReAdd(int duration, int level) override {
    LastAtLeast(Cut(DebuffPower() * duration));
    // `buff_dmg` is the percentage now in force, so a weaker or equal one can only lengthen the
    // buff.
    if (level > buff_dmg) SlowBy(level);
  }

  void Remove() override {
    SlowBy(0);
    if (mark_) ObjectPool::Instance().CollectObject(mark_, mark_->node);
  }

 private:
  static constexpr float kMarkScale = 0.05f;
  static constexpr float kMarkHeight = 0.75f;

  void SlowBy(int percent) {
    buff_dmg = percent;
    const int loss = percent * buff_owner->BaseStatOf(StatName::stat_move_speed) / 100;
    // Applies only the difference. At a base speed of 50, 20 percent takes 10, a later 40 percent
    // takes another 10, and zero gives back 20, even if the base has changed since.
    buff_owner->m_baseStat->ChangeTempStatValue(StatName::stat_move_speed, std::exchange(loss_, loss) - loss);
  }

  void ShowMark() {
    mark_ = TakePooled<SpriteRenderer>(kSlowMark);
    if (!mark_) return;
    Node* mark = mark_->node;
    // As a child it moves with the owner, so the buff needs no `Update` for it.
    mark->SetParent(buff_owner->node, Keep::Local);
    mark->SetLocalRotation(0);
    mark->SetScale(Share(kMarkScale, buff_owner->SpriteScale()));
    mark->SetLocalPosition(kUp * Share(kMarkHeight, buff_owner->SpriteScale()));
    mark->SetActive(true);
  }

  SpriteRenderer* mark_ = nullptr;
  int loss_ = 0;
};
REGISTER_CLASS(Buff_Slower);

/// Does nothing itself: it marks its owner for whoever looks.
class Buff_Grativation final : public Buff {
 public:
  void ReAdd(int duration, int) override {
    constexpr int kExtraSteps = 10;
    // With 20 at first and 55 left, a repeat of 30 gives 60, the cap, rather than 65.
    LastAtLeast(duration > buff_duration ? duration : std::min(buff_duration + kExtraSteps, 3 * buff_baseDuration));
  }
};
REGISTER_CLASS(Buff_Grativation);

}  // namespace
