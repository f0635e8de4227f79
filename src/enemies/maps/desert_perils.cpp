/*
 * One second after the start this lays out lasting quicksand, starts the worm timer and begins to
 * listen for passing minutes. Whenever the timer runs out, a batch of spots near the player is
 * marked; a second later a worm surfaces at each, and a frame of its animation triggers the bite,
 * which hurts enemies and player alike. Every third minute brings a sandstorm through `EnemyCtrl`.
 * The worms of a batch share `atk`, which is set when the batch is sent and read at the bite.
 */
#include <array>

#include "combat/areas/area.h"
#include "core/events/events.h"
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"

namespace {

const Name kUpdateTag = "Map";
const PoolKey kQuicksand{"Partical/Map/QuickSand"};
const PoolKey kSandworm{"Traps/Trap_sandworm/Trap_sandworm"};

/// The desert's quicksand, sandworms and sandstorms.
class Map4Event final : public Component, public IUpdate {
 public:
  void OnStart() override { After(kDelayMs, {this, &Map4Event::Begin}); }
  void OnDestroy() override { StopUpdating(kUpdateTag, this); }

  void OnUpdate(float deltaTime) override {
    if ((sandWormTimer -= deltaTime) > 0) return;
    sandWormTimer = RandomFloat(kShortestLull, kLongestLull);
    SendWorms();
  }

 private:
  static constexpr int kDelayMs = 1000;
  static constexpr float kShortestLull = 12, kLongestLull = 16;

  void Begin() {
    SpreadQuicksand();
    StartUpdating(kUpdateTag, this);
    Listen(Events::MinutePassed, {this, &Map4Event::OnMinutePassed});
  }

  static void SpreadQuicksand() {
    constexpr float kFieldRadius = 20;
    constexpr float kScalePerRange = 1.8f;
    constexpr int kFewest = 10, kMorePerDifficulty = 5, kSpread = 5;

    // A difficulty bonus of 1 gives 10 and a bonus of 2 gives 15.
    const int fewest = Cut((SettingMgr::Instance().DiffycultBouns() - 1) * kMorePerDifficulty + kFewest);
    // The count is drawn anew for each patch, which favours the low end of its range.
    for (int placed = 0; placed < RandomInt(fewest, fewest + kSpread); ++placed) {
      const float pull = RandomFloat(1, 1.3f);
      // The pull also scales the range, so stronger patches are wider: 1.2 with a drawn 2 gives
      // 2.4.
      const float range = pull * RandomFloat(1.4f, 2.3f);
      OpenArea(kQuicksand, StaticFunc::GetRandomMoveablePos(kZero, kFieldRadius),
               {.area_range = range,
                .area_perScaleRange = kScalePerRange,
                .area_duration = AreaInfo::kForever,
                .area_grativation = pull,
                .ToPlayer = true});
    }
  }

  void OnMinutePassed(int minute) {
    constexpr int kMinutesPerStorm = 3;
    constexpr float kStormSeconds = 45;
    constexpr int kDeafMs = 1000;

    // The old value decides: the first call finds false, sets the flag and goes on, and calls
    // within the next second return here.
    if (std::exchange(open, true)) return;
    // Minute 0 has to be excluded by name, since 0 % 3 is 0 as well. Storms come at minutes 3, 6,
    // 9 and so on.
    if (minute != 0 && minute % kMinutesPerStorm == 0)
      EnemyCtrl::Instance()->AddSceneEventObj("DesertWind", kStormSeconds);
    After(kDeafMs, {this, [this] { open = false; }});
  }

  /// They grow in number, size and strength with the minutes.
  void SendWorms() {
    constexpr float kFarthest = 12;
    constexpr int kWarningMs = 1000;

    // At minute 5 this gives a count drawn from 9 up to 11, a size of 2 and an attack of 15.
    const int minute = UIManager::Instance()->curminute;
    const int count = RandomInt(minute + 4, minute + 6);
    const float size = 0.2f * minute + 1;
    atk = 2 * minute + 5;
    for (int i = 0; i < count; ++i) {
      const Vec2 center =
          StaticFunc::GetMapPos(StaticFunc::GetRandomPos(GameMgr::Instance().PlayerPosition, 0, kFarthest));
      const float radius = size * RandomFloat(0.75f, 1.25f);
      StaticFunc::SpawnCircleIndicator(center, kWarningMs / 1000.f, size, 1);
      // Center and radius are copied, so the worm comes up where the warning was, even if the
      // player has moved on.
      After(kWarningMs, {this, [=, this] { Surface(center, radius); }});
    }
  }

  void Surface(Vec2 center, float radius) {
    constexpr int kBiteFrame = 5;
    Spirate_player* worm = TakePooled<Spirate_player>(kSandworm);
    // The bite hangs on the worm's animation, so without a worm there is no damage either.
    if (!worm) return;
    // `Play` is given the full width, while the bite works with the radius.
    worm->Play(center, 2 * radius);
    worm->AddFrameEvent(kBiteFrame, {this, [=, this] { Bite(center, radius); }});
  }

  void Bite(Vec2 center, float radius) const {
    constexpr float kKnockbackPerDamage = 0.15f;
    constexpr float kPlayerIgnore = 0.25f;

    const float knockback = atk * kKnockbackPerDamage;
    std::array<Collider*, Trap::kMostTargets> buffer;
    // Enemies and player get separate records, because enemies take `atk` times `kEnemyFactor` and
    // the player takes it whole. The knockback is the same for both: an attack of 20 gives 3.
    EnemyCtrl::CheckEnemiesRangeHit(center, radius, buffer, Trap::NewHit(Trap::kEnemyFactor * atk, knockback));
    EnemyCtrl::CheckPlayerHit(
        center, radius,
        NewDmgInfo(atk, false, knockback, DamageType::Special, nullptr, kPlayerIgnore, kPlayerIgnore, false, 0));
  }

  float sandWormTimer = 10;
  /// What the present worms do to the player.
  int atk = 0;
  /// Set for a second after a minute has passed, so that one minute counts once.
  bool open = false;
};
REGISTER_CLASS(Map4Event);

}  // namespace
