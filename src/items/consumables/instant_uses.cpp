// The consumables whose every use sets off something that then runs by itself.

#include <limits>

#include "combat/areas/area.h"
#include "combat/areas/explosion.h"
#include "core/sprite_animator.h"
#include "enemies/traps/lantern.h"
#include "items/consumables/consumable.h"
#include "items/item/item_script.h"

namespace {

const PoolKey kSpikes{"Traps/Trap_Spike/Spike"};
const PoolKey kBomb{"Traps/Bomb/Bomb"};

/// Spikes that take a share of the health of whatever walks over them.
class Item_spikeTrap_script final : public Consumable {
  static constexpr float kSeconds = 30, kRadius = 0.5f, kTickSeconds = 0.2f;

  // The base is not called, so EffectTime and the tile play no part; the area keeps its own time.
  // The spot is captured by value, so the spikes stay put when the player walks on.
  void OnUseItem() override {
    const Vec2 spot = UserPosition();
    StaticFunc::SpawnCircleIndicator(spot, kSeconds, 2 * kRadius, kFriendlyWarning);
    const AreaInfo trap{.area_creater = this,
                        .area_range = kRadius,
                        .area_perScaleRange = 6,
                        .area_duration = kSeconds,
                        .area_interval = kTickSeconds};
    OpenArea<CustomArea>(kSpikes, spot, trap)->onLoop.Add({this, [this, spot] { Prick(spot); }});
  }

  void Prick(Vec2 spot) {
    for (Entity* enemy : EnemiesInCircle(spot, kRadius)) {
      if (enemy->IsFlyingMob()) continue;
      const bool boss = enemy->entityType == EntityType::Boss;
      // Bosses lose 0.2% a tick but at least 5, others 3% but at least 2. At 1000 health a common
      // enemy takes 30, while a boss's 2 is raised to 5; at 4000 the boss takes 8.
      const int damage = boss ? std::max(5, Cut(enemy->MaxHp() * 0.002f)) : std::max(2, Cut(enemy->MaxHp() * 0.03f));
      Hit(enemy, NewDmgInfo(damage, false, 0, DamageType::Special, this, false, 1));
    }
  }
};
REGISTER_CLASS(Item_spikeTrap_script);

class Item_bomb_script final : public Consumable {
  // The swelling has to start before the fuse ends, because it still works on the bomb that Die
  // lets go of.
  static constexpr int kSwellMs = 2000, kFuseMs = 3000;
  static constexpr float kRadius = 3;

  void OnUseItem() override {
    const Vec2 spot = UserPosition();
    auto* bomb = TakePooled<Spirate_player>(kBomb);
    bomb->Active(spot, 1);
    StaticFunc::SpawnCircleIndicator(spot, kFuseMs / 1000.f, 2 * kRadius, kFriendlyWarning);
    After(kSwellMs, [this, bomb] { Swell(bomb); });
    After(kFuseMs, [this, bomb, spot] {
      bomb->Die();
      GoOff(spot);
    });
  }

  /// Left to itself, the sequence would put the bomb away before the fuse has burnt down.
  void Swell(Spirate_player* bomb) {
    constexpr int kLastFrame = std::numeric_limits<int>::max();
    bomb->ChangeTag(SpriteType::Run);
    bomb->AddFrameEvent(kLastFrame, {this, [bomb] { bomb->play = false; }});
  }

  void GoOff(Vec2 spot) const {
    // Attack and power are read when the fuse ends, not when the bomb is laid: attack 20 at power
    // 1.5 gives 1.5 * (60 + 30) = 135.
    const int damage = Cut(ItemPower() * (user->Attack() * 3 + 30));
    Explode(Blasts::Bomb, spot, kRadius,
            NewDmgInfo(damage, false, user->KncokBack + 3, DamageType::Explosion, nullptr, 0, 0, true, 1));
  }
};
REGISTER_CLASS(Item_bomb_script);

class Item_Lantern_script final : public Consumable {
  static constexpr float kSeconds = 30;

  void OnUseItem() override {
    // Power scales both values: with an attack range of 4 and power 1.5, the first is (2 + 3) *
    // 1.5 = 7.5 and the time is 45 s.
    Trap_Lantern::Place((user->AttackRange() * 0.5f + 3) * ItemPower(), UserPosition(), kSeconds * ItemPower());
  }
};
REGISTER_CLASS(Item_Lantern_script);

/// Volleys of lasers criss-cross round the player.
class Item_laserBook_script final : public Consumable {
  static constexpr int kFirstVolleyMs = 200, kVolleyGapMs = 300;
  static constexpr float kWidth = 0.4f, kSeconds = 0.4f;

  void OnUseItem() override {
    // The halving is in whole numbers, so 5 projectiles add 2 volleys. At the cap of 20, the last
    // one starts 200 + 19 * 300 = 5900 ms after the use.
    const int volleys = std::clamp(RandomInt(10, 16) + user->ProjCount() / 2, 8, 20);
    const int damage = user->Attack() + 12;
    const float stretch = std::clamp(user->AttackRange() + 1, 0.5f, 3.f);
    const int extraLasers = std::clamp(user->ProjPrecing() / 2, -1, 5);
    // Damage, stretch and extraLasers are fixed by the use, but each volley rolls its own number
    // of lasers. Even with extraLasers at -1, a roll of 3 leaves 2.
    const auto volley = [=, this] {
      for (int left = extraLasers + RandomInt(3, 6); left > 0; --left) Flash(damage, stretch);
    };
    Volley(volleys, kVolleyGapMs, volley, kFirstVolleyMs);
  }

  void Flash(int damage, float stretch) {
    const Vec2 middle = StaticFunc::GetRandomPos(UserPosition(), 0, 2);
    const Vec2 direction = StaticFunc::GetRandomDir();
    const float length = RandomFloat(14, 17) * stretch;
    // Starting half a length back puts the random point in the middle of the beam: one of length
    // 16 starts 8 behind it.
    CreateLaser(damage, 0, middle - direction * (length / 2), direction, length, length, laserColor::normal, kWidth,
                kSeconds);
  }
};
REGISTER_CLASS(Item_laserBook_script);

}  // namespace
