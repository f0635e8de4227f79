// The consumables that attack round the player for as long as they run. Nobody is credited with their damage.

#include "combat/projectiles/falling_projectile.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/content.h"
#include "engine/scene/clock.h"
#include "items/consumables/consumable.h"
#include "items/item/item_script.h"

namespace {

const PoolKey kStar{"Partical/FallenStar"};
const PoolKey kBolt{"Partical/thunder/thunderAtk1"};
const PoolKey kFlame{"Partical/fire/smallFire"};

/// Every second or two, a few stars fall somewhere near.
class Item_StarPotion_script final : public Consumable {
  static constexpr int kStarGapMs = 200;
  static constexpr float kFarthest = 10, kHeight = 10, kRadius = 2;
  static constexpr int kMostTargets = 50;

  void OnUpadate(float deltaTime) override {
    if ((fallenTimer -= deltaTime) <= 0) {
      // Even six stars, 200 ms apart, take at most 1.2 s, which is less than the shortest wait of
      // 1.25 s, so volleys do not overlap.
      fallenTimer = RandomFloat(1.25f, 1.75f);
      Volley(RandomInt(3, 6), kStarGapMs, [this] { Shoot(); });
    }
    UpdateIcon(deltaTime);
  }

  void Shoot() {
    // Fixed when the star is thrown and carried to `Land` by value, so a later change to the
    // player's attack does not alter a star in flight. With an attack of 20 and a power of 1 it is
    // 20 * 2 + 25 = 65.
    const int damage = Cut(ItemPower() * (user->Attack() * 2 + 25));
    const Vec2 target = StaticFunc::GetRandomPos(UserPosition(), 0, kFarthest);
    const Vec2 start = target + Vec2(RandomFloat(2.5f, 4), kHeight);
    const float seconds = RandomFloat(0.8f, 1.2f);
    // The warning ends 0.05 s before the star lands. Its size is the diameter of the circle that
    // `Land` hits.
    StaticFunc::SpawnCircleIndicator(target, seconds - 0.05f, 2 * kRadius, kFriendlyWarning);
    PlaySfx(Sfx::Throw, 0.5f);
    TakePooled<FallenProjectile>(kStar)->Init(start, target, seconds, {this, [=] { Land(target, damage); }}, 1, 0);
  }

  static void Land(Vec2 target, int damage) {
    ShowShockwave(target, kRadius, 0.3f);
    HitAll(EnemiesAndShotsInCircle(target, kRadius, kMostTargets),
           NewDmgInfo(damage, false, 0, DamageType::Special, nullptr, true, 1));
  }

  float fallenTimer = 1.5f;
};
REGISTER_CLASS(Item_StarPotion_script);

/// Storms of bolts, half of which electrify.
class Item_lightningBook_script final : public Consumable {
  static constexpr int kBoltGapMs = 50;
  static constexpr float kRadius = 1.5f, kWarningScale = 1.2f;
  static constexpr int kMostTargets = 20, kShockPercent = 50;

  /// Storms keep to the frame's time, not to the item's step; the effect's own time runs by the step.
  void OnUpadate(float deltaTime) override {
    if ((thunderTimer -= Clock::Delta()) <= 0) ThunderAttack();
    UpdateIcon(deltaTime);
  }

  void ThunderAttack() {
    // Set before the loop, which derives its delays from it: at 2.4 s the first bolt strikes after
    // 1200 ms and the eleventh after 1700 ms. Half the wait plus 16 gaps of 50 ms is still shorter
    // than the shortest wait of 2.2 s, so a storm is over before the next one starts.
    thunderTimer = RandomFloat(2.2f, 2.8f);
    for (int k = 0, bolts = RandomInt(8, 16); k < bolts; ++k) {
      const Vec2 point = StaticFunc::GetRandomPos(UserPosition(), 1, 8);
      const float delayMs = thunderTimer * 500 + k * kBoltGapMs;
      // The warning lasts exactly as long as the bolt's delay, here turned from milliseconds into
      // seconds.
      StaticFunc::SpawnCircleIndicator(point, delayMs / 1000, kWarningScale, kFriendlyWarning);
      After(Cut(delayMs), [this, point] { SpawnLightning(point); });
    }
  }

  void SpawnLightning(Vec2 point) const {
    TakePooled<Spirate_player>(kBolt)->Play(point, 1);
    // Worked out when the bolt strikes, not when the storm is called, so it follows the player's
    // attack at that moment. An attack of 20 at a power of 1 gives 35 + 18 = 53.
    const int damage = Cut((user->Attack() * 1.75f + 18) * ItemPower());
    const DmgInfoPtr record = NewDmgInfo(damage, false, 0, DamageType::Elemental, nullptr, 1, 1, true, 1);
    // Rolled once for the bolt, so it electrifies either every enemy that it hits or none.
    const bool shocks = RandomInt(0, 100) < kShockPercent;
    for (Entity* enemy : EnemiesInCircle(point, kRadius, kMostTargets)) {
      // `Hit` has to stay on the left: the damage is due whatever the roll was, and the buff only
      // goes to an enemy whose hit counted.
      if (Hit(enemy, record) && shocks) enemy->AddBuff(nullptr, BuffId::Buff_Electric, 5, 1);
    }
  }

  float thunderTimer = 0;
};
REGISTER_CLASS(Item_lightningBook_script);

/// Five flames circle the player.
class Item_fireBook_script final : public Consumable {
  static constexpr int kOrbs = 5;
  static constexpr float kOrbit = 2, kOrbScale = 0.5f, kDegreesPerSecond = 180;
  static constexpr float kTickSeconds = 0.2f;
  static constexpr int kMostTargets = 33, kBurnPercent = 10;

  void OnUseItem() override {
    Consumable::OnUseItem();
    angle = 0;
    // The reference writes each flame into `objs`, which `Circle` moves, `Scorch` reads and
    // `OnEnd` gives back to the pool.
    for (Spirate_player*& orb : objs) {
      orb = TakePooled<Spirate_player>(kFlame);
      // As children of the player the flames follow along, and `Circle` only has to set positions
      // relative to the player.
      orb->node->SetParent(user->node);
      orb->node->SetScale(kOrbScale);
      orb->node->SetActive(true);
    }
    // Puts the flames in their places at once, without waiting for the first update.
    Circle(0);
  }

  void OnUpadate(float deltaTime) override {
    Circle(deltaTime);
    if ((timer += deltaTime) >= kTickSeconds) {
      // Subtracting keeps the remainder, so the ticks do not drift: 0.19 + 0.03 = 0.22 scorches
      // and carries 0.02 over.
      timer -= kTickSeconds;
      Scorch();
    }
    UpdateIcon(deltaTime);
  }

  void Circle(float deltaTime) {
    angle += kDegreesPerSecond * deltaTime;
    // The division is between integers and gives 72, so the flames stand at 0, 72, 144, 216 and
    // 288 degrees. A `kOrbs` that does not divide 360 would space them unevenly. At 180 degrees a
    // second a round takes 2 s.
    for (int i = 0; i < kOrbs; ++i) objs[i]->node->SetLocalPosition(Rotated(kUp, angle + 360 / kOrbs * i) * kOrbit);
  }

  void Scorch() const {
    const int damage = Cut((user->Attack() * 0.25f + 5) * ItemPower());
    const float knock = (user->KnockBack / 7 + 0.6f) * ItemPower();
    const DmgInfoPtr record = NewDmgInfo(damage, false, knock, DamageType::Elemental, nullptr, true, 1);
    // One roll covers all five flames for this tick. An enemy within reach of two flames is tried
    // by both.
    const bool burns = RandomInt(0, 100) < kBurnPercent;
    for (const Spirate_player* orb : objs) {
      for (Entity* enemy : EnemiesInCircle(orb->node->Position(), user->ColliderRadius(), kMostTargets)) {
        if (Hit(enemy, record) && burns) enemy->AddBuff(nullptr, BuffId::Buff_Burning, 3, 2);
      }
    }
  }

  void OnEnd() override {
    for (Spirate_player* orb : objs) ObjectPool::Instance().CollectObject(orb, orb->node);
    Consumable::OnEnd();
  }

  std::array<Spirate_player*, kOrbs> objs{};
  float angle = 0;
  float timer = 0;
};
REGISTER_CLASS(Item_fireBook_script);

/// An aura that slows, and sometimes freezes, once a second.
class Item_iceBook_script final : public Consumable {
  static constexpr int kMostTargets = 50, kFreezePercent = 25;
  static constexpr int kChillSteps = 80, kSlowLevel = 75, kFreezeLevel = 50;

  void OnUseItem() override {
    Consumable::OnUseItem();
    // Fixed for the whole effect when the item is used. At a power of 1, an attack range of 2
    // gives 5, while 6 would give 9 and is held to 7.
    range = std::clamp((user->AttackRange() + 3) * ItemPower(), 2.f, 7.f);
    particle = InstantiateResource("Prefabs/Partical/ice/IceGlow", user->node);
    particle->SetScale(0.75f * range);
    // The first chill comes after half a second, the later ones a second apart.
    timer = 0.5f;
  }

  void OnUpadate(float deltaTime) override {
    if ((timer -= deltaTime) <= 0) {
      timer = 1;
      for (Entity* enemy : EnemiesInCircle(UserPosition(), range * user->ActualSize(), kMostTargets)) Chill(*enemy);
    }
    UpdateIcon(deltaTime);
  }

  void Chill(Entity& enemy) {
    enemy.AddBuff(this, BuffId::Buff_Slower, kChillSteps, kSlowLevel);
    // Rolled for each enemy separately, unlike the shock of a bolt or the burn of the flames, so
    // one pulse may freeze some and only slow others.
    if (CheckBool(kFreezePercent)) enemy.AddBuff(this, BuffId::Buff_Frozen, kChillSteps, kFreezeLevel);
  }

  void OnEnd() override {
    Consumable::OnEnd();
    Destroy(particle);
  }

  Node* particle = nullptr;
  float range = 3;
  float timer = 0;
};
REGISTER_CLASS(Item_iceBook_script);

/// Each use starts a scene event, or lengthens it.
class EventCall : public Consumable {
 protected:
  // Keeps the pointer and not a copy, so the name must outlive the item, as the string literals
  // below do.
  explicit EventCall(const char* event) : event_(event) {}

 private:
  static constexpr float kSeconds = 45;

  // The event is started within the check itself, which then answers true whatever the base check
  // returned.
  bool CheckUseItem() override {
    Consumable::CheckUseItem();
    EnemyCtrl::Instance()->AddSceneEventObj(event_, kSeconds);
    return true;
  }

  const char* event_;
};

struct Item_monsterWave_script final : EventCall {
  Item_monsterWave_script() : EventCall("ZombineWave") {}
};
REGISTER_CLASS(Item_monsterWave_script);

struct Item_summonWind_script final : EventCall {
  Item_summonWind_script() : EventCall("GaintWind") {}
};
REGISTER_CLASS(Item_summonWind_script);

}  // namespace
