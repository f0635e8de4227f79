#include "playtest/bench.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <span>

#include "combat/grid/grid_manager.h"
#include "combat/projectiles/projectile.h"
#include "core/loop/update_loop.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/stage.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "items/item/targets.h"
#include "items/shop/store.h"
#include "player/character/player.h"
#include "playtest/bot/walker.h"
#include "playtest/driver.h"
#include "playtest/easel.h"

namespace {

constexpr int kFps = 75;
constexpr int kEnemyLevel = 60;
// A player who rams keeps a charge for a lane that holds this many enemies, unless the charges are full.
constexpr int kWorthARam = 5;

constexpr const char* kBenchItems[] = {
    "Item_fireBall",  "Item_thunderBall", "Item_shuriken",  "Item_knife",      "Item_bats",
    "Item_fireWork",  "Item_iceRain",     "Item_tornado",   "Item_Gatlin",     "Item_Flamethrower",
    "Item_holySword", "Item_yingyangyu",  "Item_aliceDoll", "Item_arrowTower", "Item_superLightningBook"};

/// How a player brings an item to bear in the damage table. By default it walks in a ring.
struct Use {
  std::string_view id;
  /// Given beside it at their top levels and not counted: what sets the enemies alight, or hits them for it.
  std::span<const char* const> partners;
  /// Rams the crowd with its dashes: through a thick lane, or any lane when the charges are full.
  bool dashes = false;
  /// Runs at the thickest lane of the crowd ahead, as a lance is carried into a charge, instead of walking the ring.
  bool charges = false;
  /// Holds its ground in the crowd, as it must to charge a statue or to swing a club at its side.
  bool stands = false;
  /// Kept at full health, as a player who wears it is for most of a run, so that a blow hurts instead of nearly
  /// killing: a saved-from-death player is spared for a second, and what answers a hurt never hears of it.
  bool healthy = false;
  /// The player's level when it holds the item. A sold-once book is bought in the middle of a run, by a player whose
  /// attack has grown with its levels, and what it adds is reckoned from that attack.
  int level = 1;
};

constexpr const char* kBurner[] = {"Item_Flamethrower"};
// Executing burning enemies, or draining those under a spell, needs the fire to reach the crowd, not one lane of it.
constexpr const char* kFireKit[] = {"Item_Flamethrower", "Item_fireSpread"};
// A sold-once book comes late, to a hand that already hits often, sets alight and kills.
constexpr const char* kHand[] = {"Item_Flamethrower", "Item_shootGun", "Item_fireBall", "Item_knife"};
// Where the bot stands seven and a half minutes into a run on Meadow, halfway through it.
constexpr int kMidRunLevel = 17;

/// The items that need more than a walk, some of which have no damage of their own to show that they attack.
constexpr Use kUses[] = {
    {.id = "Item_fireSpread", .partners = kBurner},
    {.id = "Item_fireHand", .partners = kFireKit},
    {.id = "Item_superFireBook", .partners = kHand, .level = kMidRunLevel},
    {.id = "Item_superLightningBook", .partners = kHand, .level = kMidRunLevel},
    {.id = "Item_superDarknessBook", .partners = kFireKit},
    {.id = "Item_ImpactShield", .dashes = true},
    {.id = "Item_cristmasSpear", .charges = true},
    {.id = "Item_godnessStatue", .stands = true},
    {.id = "Item_lollipops", .stands = true},
    {.id = "Item_frozenArmor", .healthy = true},
    {.id = "Item_spikeArmor", .healthy = true},
    {.id = "Item_starNecklace", .healthy = true},
};

Use UseOf(std::string_view id) {
  for (const Use& use : kUses) {
    if (use.id == id) return use;
  }
  return {.id = id};
}

/// The meadow with a crowd of a fixed size, round a player who cannot die and walks in a ring.
class Siege {
 public:
  Siege(int enemies, int level, int seed = 1)
      : enemies_(enemies), level_(level), driver_({.seed = seed, .fps = kFps, .immortal = true}), random_(seed) {
    driver_.EnterRun();
    StoreMgr::Instance()->opensEachMinute = false;
    SettingMgr::Instance().SetAutoUseSkill(false);
    // The map's own waves wait for room.
    EnemyCtrl::Instance()->enemiesMaxCount = EnemyCtrl::Instance()->addenemiesPerMinute = 0;
  }

  /// What the player does and the crowd needs before a frame.
  void Prepare(const Use& use = {}) {
    constexpr float kDegreesPerSecond = 50;
    const Vec2 way = DirectionOf(frames_++ * kDegreesPerSecond / kFps);
    const Vec2i ring{Round(way.x), Round(way.y)};
    HoldDirection(use.stands ? HomeWard() : use.charges ? ChargeWay(ring) : ring);
    if (use.dashes) DashIntoCrowd();
    if (use.healthy) GameMgr::Instance().player->SetHp(GameMgr::Instance().player->MaxHp());
    for (int missing = enemies_ - EnemyCtrl::Instance()->enemiesCount; missing > 0; --missing) Spawn();
  }

  void Step() { driver_.Step(); }

 private:
  /// Keeps on for a while along the lane it chose, so that it runs through the crowd instead of turning on the spot.
  Vec2i ChargeWay(Vec2i ring) {
    constexpr int kFramesPerChoice = kFps / 2;
    constexpr float kSight = 7;
    if (frames_ % kFramesPerChoice == 1 || charge_ == Vec2i{0, 0}) charge_ = ThickestLane(kSight).way;
    return charge_ == Vec2i{0, 0} ? ring : charge_;
  }

  /// Back to where it began, when the crowd has pushed it away.
  Vec2i HomeWard() {
    constexpr float kLeeway = 0.5f;
    const Vec2 here = GameMgr::Instance().player->Position();
    if (!home_) home_ = here;
    const Vec2 way = *home_ - here;
    if (Length(way) < kLeeway) return {0, 0};
    const Vec2 step = Normalized(way);
    return {Round(step.x), Round(step.y)};
  }

  struct Lane {
    Vec2i way;
    int enemies = 0;
  };

  /// The way, of the eight, whose lane of the player's width holds the most enemies within `reach`; none when no lane
  /// holds any.
  static Lane ThickestLane(float reach) {
    const Rouge_Player& player = *GameMgr::Instance().player;
    const Vec2 here = player.Position();
    Vec2i best{0, 0};
    int most = 0;
    for (int x = -1; x <= 1; ++x) {
      for (int y = -1; y <= 1; ++y) {
        if (x == 0 && y == 0) continue;
        const Vec2 way = Normalized(Vec2{float(x), float(y)});
        const int met = EnemiesInLane(here, here + way * reach, player.ColliderRadius(), way).size();
        if (met > most) most = met, best = {x, y};
      }
    }
    return {best, most};
  }

  /// Turns to the thickest lane of the crowd within a dash's reach and dashes through it when the lane is worth a ram,
  /// or when the charges are full and waiting would waste the next one.
  static void DashIntoCrowd() {
    // As far as a dash carries, a little more than the player walks in three quarters of a second.
    constexpr float kDashSeconds = 0.75f;
    const Rouge_Player& player = *GameMgr::Instance().player;
    if (player.currentDashCount <= 0) return;
    const Lane lane = ThickestLane(player.MoveSpeed() * kDashSeconds);
    const bool full = player.currentDashCount >= player.MaxDashCount;
    if (lane.enemies == 0 || (lane.enemies < kWorthARam && !full)) return;
    HoldDirection(lane.way);
    Input::Tap(Key::Space);
  }

  void Spawn() {
    static const Name kZombie = "Enemy_zombie";
    const float farthest = 12 + std::sqrt(enemies_) / 3;
    Vec2 place;
    do {
      place = GameMgr::Instance().PlayerPosition + random_.Direction() * random_.Float(8, farthest);
    } while (!GridCtrl::Instance()->IsWalkableInMap(place));
    // Rewards would level the player up, and a chest would stop the game.
    EnemyCtrl::Instance()->SpawnEnemy(kZombie, place, level_)->IsVoid = true;
  }

  int enemies_, level_;
  Driver driver_;
  Random random_;
  int frames_ = 0;
  std::optional<Vec2> home_;
  Vec2i charge_{0, 0};
};

/// Keeps sparks flying in every direction from all over the map.
class Barrage {
 public:
  explicit Barrage(int shots) : shots_(shots) {}

  void TopUp() {
    constexpr float kSeconds = 3;
    static const PoolKey kSpark{"Projectile/Projectile_spark/Projectile_spark"};
    std::erase_if(flying_, [](const Projectile* shot) { return !shot->node->Active(); });
    const DmgInfoPtr hit = NewDmgInfo(1, false, 0, DamageType::Ranged, nullptr, false, 0);
    while (Count(flying_) < shots_) {
      const Vec2 start = random_.InUnitCircle() * 30.f, direction = random_.Direction();
      flying_.push_back(Launch(
          kSpark,
          Flight{
              .start = start, .direction = direction, .dmg = hit, .seconds = random_.Float(1, kSeconds), .speed = 8}));
    }
  }

 private:
  int shots_;
  Random random_{2};
  std::vector<Projectile*> flying_;
};

/// Of processor time, so that a wait for the machine's other programs does not count as a slow frame.
template <class Work>
int Microseconds(Work work) {
  const std::clock_t start = std::clock();
  work();
  return static_cast<int>((std::clock() - start) * 1'000'000 / CLOCKS_PER_SEC);
}

int Percentile(std::vector<int> values, int percent) {
  std::ranges::sort(values);
  return values[values.size() * percent / 100];
}

int DamageAlone(const std::string& id, int seed) {
  constexpr int kCrowd = 120, kLevel = 40, kSeconds = 55;
  const Use use = UseOf(id);
  Siege siege(kCrowd, kLevel, seed);
  Rouge_Player& player = *GameMgr::Instance().player;
  while (player.Level() < use.level) player.OnLevelUp();
  Rouge_Item_Mgr& items = *player.m_item_mgr;
  const Name weapon = GameMgr::Instance().startItems.front();
  if (weapon != id && std::ranges::none_of(use.partners, [&](const char* partner) { return weapon == partner; })) {
    items.GetMyItem(weapon)->OnRemoved();
    items.ItemDics.Erase(weapon);
  }
  for (const char* partner : use.partners) Driver::Give(partner, INT_MAX);
  Driver::Give(id, INT_MAX);
  for (int frame = 0; frame < kSeconds * kFps; ++frame) {
    siege.Prepare(use);
    siege.Step();
  }
  return items.GetMyItem(id)->item_CaseDamage / kSeconds;
}

std::vector<std::string> AttackingItems() {
  const Driver driver({});
  std::vector<std::string> ids = GameMgr::Instance().versionScobj->AddItems;
  std::erase_if(ids, [](const std::string& id) {
    const bool listed = std::ranges::any_of(kUses, [&](const Use& use) { return use.id == id; });
    return !listed && GameMgr::Instance().itemDics.Get(id)->itemScobj->item_basedmg[0] <= 0;
  });
  return ids;
}

}  // namespace

Report Bench(int enemies, int shots, std::optional<Vec2i> paint) {
  constexpr int kWarmUpFrames = 600, kTimedFrames = 1000;
  Siege siege(enemies, kEnemyLevel);
  Barrage barrage(shots);
  for (const char* id : kBenchItems) {
    if (GameMgr::Instance().itemDics.Contains(id)) Driver::Give(id, INT_MAX);
  }

  std::optional<Easel> easel;
  if (paint) easel.emplace(*paint);
  DrawList list;
  if (easel) easel->Fit(list);
  std::vector<int> simulation, drawing;
  int drawCalls = 0;
  for (int frame = -kWarmUpFrames; frame < kTimedFrames; ++frame) {
    siege.Prepare();
    barrage.TopUp();
    const int simulated = Microseconds([&] { siege.Step(); });
    const int drawn = Microseconds([&] { Stage::Current().Draw(list); });
    if (frame == 0 && easel) easel->Restart();
    if (easel) easel->Paint(list);
    if (frame < 0) continue;
    simulation.push_back(simulated);
    drawing.push_back(drawn);
    drawCalls = std::max(drawCalls, Count(list.Batches()));
  }
  siege.Prepare();
  Report report = {{"enemies", EnemyCtrl::Instance()->enemiesCount},
                   {"sim_us_median", Percentile(simulation, 50)},
                   {"sim_us_p99", Percentile(simulation, 99)},
                   {"draw_list_us_median", Percentile(drawing, 50)},
                   {"draw_calls", drawCalls}};
  if (!easel) return report;
  report.update(easel->Summary());
  report["peak_rss_mb"] = PeakResidentMb();
  return report;
}

Report DamageTable(int firstSeed, int seeds, const std::vector<std::string>& only) {
  std::vector<std::string> ids = AttackingItems();
  if (!only.empty())
    std::erase_if(ids, [&](const std::string& id) { return std::ranges::find(only, id) == only.end(); });
  if (ids.empty()) return {{"median", 0}, {"items", Report::array()}};
  std::vector<int> damages, lowest, highest;
  for (const std::string& id : ids) {
    std::vector<int> each;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) each.push_back(DamageAlone(id, seed));
    damages.push_back(std::accumulate(each.begin(), each.end(), 0) / seeds);
    lowest.push_back(std::ranges::min(each));
    highest.push_back(std::ranges::max(each));
  }
  const int median = Percentile(damages, 50);
  const auto ratio = [median](int damage) { return Round(100 * Share(damage, median)) / 100.; };
  Report rows = Report::array();
  for (int i = 0; i < Count(ids); ++i) {
    rows.push_back({{"id", ids[i]},
                    {"per_second", damages[i]},
                    {"ratio", ratio(damages[i])},
                    {"lowest", ratio(lowest[i])},
                    {"highest", ratio(highest[i])}});
  }
  return {{"median", median}, {"seeds", seeds}, {"items", rows}};
}
