#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mark.h"
#include "engine/render/particle_system.h"

namespace {

const PoolKey kBurningMark{"Partical/Partical_Burning"};
const PoolKey kPoisonMark{"Partical/Partical_Potion"};

/// Hurts its owner at intervals, through any reduction or immunity.
class TickingBuff : public Buff {
 public:
  TickingBuff(const PoolKey& particles, DamageType tag, int shortestInterval)
      : mark_(particles, kMarkAtFeet), tag_(tag), shortestInterval_(shortestInterval) {}

  void Add(int duration, int level) override {
    Buff::Add(duration, level);
    buff_interval = std::max(shortestInterval_, Cut(kBaseInterval / DebuffPower()));
    mark_.Show(*buff_owner);
  }

  void Remove() override { mark_.Hide(); }

 protected:
  /// Counts a step; true when it is time to hurt.
  bool Step() {
    mark_.Follow(*buff_owner);
    if (++steps_ < buff_interval) return false;
    steps_ -= buff_interval;
    return true;
  }

  /// False if that killed the owner, and so ended this buff.
  bool Hurt(int damage) {
    Entity* owner = buff_owner;
    hit_->dmg_dmg = damage;
    hit_->dmg_tag = tag_;
    hit_->hitbrodercaster = buff_creater_Ihiter;
    hit_->SystemDmg = !buff_creater;
    hit_->dmg_hitpoint = owner->Position();
    hit_->ignore_armor = 1;
    hit_->Ignore_Inumme = true;
    owner->OnHit(hit_);
    return buff_owner == owner;
  }

  BuffMark<ParticleSystem> mark_;

 private:
  static constexpr int kBaseInterval = 25;

  const DmgInfoPtr hit_ = NewDmgInfo();
  const DamageType tag_;
  const int shortestInterval_;
  int buff_interval = 0;
  /// Carries over from one use to the next.
  int steps_ = 0;
};

/// Its duration counts ticks. Reapplying a weaker or shorter burn stokes it, up to three times what it began as.
class Buff_Burning final : public TickingBuff {
 public:
  Buff_Burning() : TickingBuff(kBurningMark, DamageType::Elemental, 8) {}

  void Add(int duration, int level) override {
    TickingBuff::Add(duration, level);
    buff_dmg = baseDamage_ = DamageAt(level);
  }

  void ReAdd(int duration, int level) override {
    buff_duration = duration >= buff_duration ? duration : Stoked(buff_duration, buff_baseDuration);
    const int damage = DamageAt(level);
    buff_dmg = damage > buff_dmg ? damage : Stoked(buff_dmg, baseDamage_);
  }

  void Update(float) override {
    if (Step() && Hurt(buff_dmg)) CountDown();
  }

 private:
  static int Stoked(int value, int first) { return value < 3 * first ? value + 1 : value; }

  int DamageAt(int level) const {
    return buff_creater_Ihiter ? Cut(buff_creater_Ihiter->Attack() * 0.5f + level) : level;
  }

  int baseDamage_ = 0;
};
REGISTER_CLASS(Buff_Burning);

/// Poison: each tick takes a tenth of the owner's maximum health, and far less from elites and bosses.
class Buff_Potion final : public TickingBuff {
 public:
  Buff_Potion() : TickingBuff(kPoisonMark, DamageType::Special, 12) {}

  void Add(int duration, int level) override {
    TickingBuff::Add(duration, level);
    ShowLevel();
  }

  void ReAdd(int duration, int) override {
    LastAtLeast(duration);
    if (buff_level < kTopLevel) ++buff_level;
    ShowLevel();
  }

  void Update(float) override {
    if (!Step() || Hurt(TickDamage())) CountDown();
  }

 private:
  static constexpr int kTopLevel = 5;

  int TickDamage() const {
    const int full = Cut(0.1f * buff_owner->MaxHp() + 0.05f * (buff_level - 1));
    if (buff_owner->IsBoss) return full / 100;
    return buff_owner->entityType == EntityType::EliteEnermy ? full / 10 : full;
  }

  void ShowLevel() {
    if (mark_.shown) mark_.shown->simulationSpeed = 1 + 0.25f * (std::min(buff_level, kTopLevel) - 1);
  }
};
REGISTER_CLASS(Buff_Potion);

}  // namespace
