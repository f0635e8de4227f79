/*
 * Keeps bodies moving around the owner and deals damage wherever they currently are. Each item's
 * UpdateStat lets the base class refresh the stats and then creates the nodes still wanted, up to
 * a cap; none is taken away when the count falls. The vector of nodes or movement components is
 * what movement and damage share: one side writes positions, the other reads them. OnAdd calls
 * UpdateStat right after the base call, so the first bodies exist before any update.
 */
#include "combat/grid/grid_manager.h"
#include "combat/projectiles/elliptical_orbit.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_factory.h"
#include "engine/base/log.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kSoulCollecterParts("Item_soulCollecter", {"_0", "_1", "_2", "_3"});
const ItemParts kThunderReplusionParts("Item_thunderReplusion", {"", "_hit"});
const ItemParts kHolySwordParts("Item_holySword", {""});
const ItemParts kYingyangyuParts("Item_yingyangyu", {""});

// Caps the souls and the tilted orbs. The swords and the bouncing orbs take their limit from
// maxProjCount() instead.
constexpr int kMostOrbiters = 9;

/// Souls circle the player. Their kills add up to more maximum health.
class Item_soulCollecter_script final : public Rouge_Item {
  static constexpr int kLooks = 4;
  static constexpr int kFirstKillsPerHp = 60, kFewerKillsPerLevel = 10;
  static constexpr float kOrbit = 3, kDegreesPerSecond = 150;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    UpdateStat();
  }

  // The base call comes first so that item_proj is current. Placing comes last because the gap
  // between souls depends on how many there are; a new soul shifts the others.
  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    while (Count(souls) < std::min(item_proj, kMostOrbiters)) AddSoul();
    PlaceSouls();
  }

  /// The four looks come in turn.
  void AddSoul() {
    // The size is read before the push, so the first soul gets "_0", the fourth "_3" and the fifth
    // "_0" again. kLooks has to match the suffixes listed in kSoulCollecterParts.
    const std::string suffix = "_" + std::to_string(souls.size() % kLooks);
    LogInfo("{0}", PartKey(suffix).name.Text());
    souls.push_back(CreatPrefab(suffix));
  }

  // Spreads the souls evenly from the shared angle: with four souls and an angle of 30 they stand
  // at 30, 120, 210 and 300 degrees. With no souls the loop doesn't run, so the division by their
  // count is never reached.
  void PlaceSouls() const {
    for (int i = 0; i < Count(souls); ++i) {
      souls[i]->SetPosition(UserPosition() + StaticFunc::GetDir(angle + 360.f * i / Count(souls)) * kOrbit);
    }
  }

  void OnUpadate(float deltaTime) override {
    // Wrapping at 360 keeps the float small, so the steps don't lose precision in a long run.
    // Placing the souls each frame also makes them follow the player.
    angle = std::fmod(angle + kDegreesPerSecond * deltaTime, 360.f);
    PlaceSouls();
    Rouge_Item::OnUpadate(deltaTime);
  }

  void IntervalAction() override {
    const DmgInfoPtr record = CreateDmgInfo();
    // What HitCircle returns is added up as kills, over all the souls and across calls.
    for (int i = 0; i < Count(souls); ++i) killCount += HitCircle(souls[i]->Position(), item_range, record, 50);
    // The price falls with the level: at an item_levelup() of 2 it is 60 - 10 * 2 = 40 kills. It
    // stays above zero only while that value is below 6.
    const int requireKillCount = kFirstKillsPerHp - kFewerKillsPerLevel * item_levelup();
    if (killCount < requireKillCount) return;
    // Subtracting instead of clearing carries the surplus over: 75 kills at a price of 60 leave
    // 15. One call grants at most one point, so a larger surplus is paid out over later calls.
    killCount -= requireKillCount;
    user->AddMaxHp(1);
  }

  std::vector<Node*> souls;
  float angle = 0;
  int killCount = 0;
};
REGISTER_CLASS(Item_soulCollecter_script);

/// Orbs on ellipses that are tilted evenly against each other, like the paths in an atom.
class Item_thunderReplusion_script final : public Rouge_Item {
  static constexpr int kShockRate = 50, kTopLevelShockRate = 100;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    UpdateStat();
  }

  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    const int wanted = std::min(item_proj, kMostOrbiters);
    // Without a new orb the running orbits are left alone. When one is added, all of them start
    // anew at even angles, for example 0, 120 and 240 degrees for three.
    if (Count(orbs_) >= wanted) return;
    while (Count(orbs_) < wanted) orbs_.push_back(CreatPrefab()->Get<EllipticalSurroundMovement>());
    for (int i = 0; i < wanted; ++i) {
      orbs_[i]->player = user->node;
      orbs_[i]->Angle = 360.f * i / wanted;
      orbs_[i]->Reset();
    }
  }

  void IntervalAction() override {
    // Orbs beyond the present item_proj stay in the list but deal no hits.
    for (int i = 0; i < std::min(item_proj, Count(orbs_)); ++i) {
      const DmgInfoPtr record = CreateDmgInfo();
      // One roll for each orb and call: either every enemy that this orb hits is shocked, or none
      // is.
      const bool shocks = CheckDebuff(IsMaxLevel() ? kTopLevelShockRate : kShockRate);
      for (Entity* enemy : EnemiesInCircle(orbs_[i]->node->Position(), item_range)) {
        if (!Hit(enemy, record) || !shocks) continue;
        PlayEffect(PartKey("_hit"), enemy->Position(), 0.75f);
        ApplyShoked(record);
      }
    }
  }

  std::vector<EllipticalSurroundMovement*> orbs_;
};
REGISTER_CLASS(Item_thunderReplusion_script);

/// Swords fly straight out and curve back, for ever.
class Item_holySword_script final : public Rouge_Item {
  static constexpr float kSpeed = 10, kTurnRate = 5, kBladeLength = 2;
  // Compared with squared lengths, so a sword turns back at 3 units from the player and flies
  // straight again within about 1.73.
  static constexpr float kTurnsBeyondSquared = 9, kStraightensWithinSquared = 3;
  static constexpr float kHitSeconds = 0.033f;
  static constexpr int kHitsPerRefresh = 50;

  struct Sword {
    Node* node;
    Vec2 dir;
    bool returning = false;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    UpdateStat();
  }

  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    while (Count(swords_) < Flying()) {
      const Sword& sword = swords_.emplace_back(CreatPrefab(), StaticFunc::GetRandomDir());
      // Starts item_range behind the player along its own direction, so its first pass leads over
      // the player.
      sword.node->SetPosition(UserPosition() - sword.dir * item_range);
    }
  }

  // Limits both loops in OnUpadate. They index swords_ without a check, so they rely on UpdateStat
  // having topped it up after either number grew. Swords beyond the limit neither move nor hit.
  int Flying() const { return std::min(item_proj, maxProjCount()); }

  // Runs its own clock on item_timer and doesn't call the base update. The remainder is kept after
  // a hit round, and a frame holds at most one round. Every 50 rounds, or about 1.65 seconds, the
  // stats are refreshed.
  void OnUpadate(float deltaTime) override {
    for (int i = 0; i < Flying(); ++i) Fly(swords_[i], deltaTime);
    if ((item_timer += deltaTime) < kHitSeconds) return;
    item_timer -= kHitSeconds;
    const DmgInfoPtr record = CreateDmgInfo();
    for (int i = 0; i < Flying(); ++i) {
      const Sword& sword = swords_[i];
      // The ray starts one unit behind the node and is two long, so it covers one unit on either
      // side of it.
      HitAll(EnemiesOnRay(sword.node->Position() - sword.dir, sword.dir, kBladeLength, 1), record);
    }
    if (++atkCounter % kHitsPerRefresh == 0) UpdateStat();
  }

  void Fly(Sword& sword, float deltaTime) const {
    const Vec2 home = UserPosition() - sword.node->Position();
    // Two thresholds keep the state from flickering at one border. At a squared distance of 5 an
    // outbound sword flies on straight, while a returning one keeps steering.
    sword.returning = LengthSquared(home) >= (sword.returning ? kStraightensWithinSquared : kTurnsBeyondSquared);
    if (sword.returning) sword.dir = Steered(sword.dir, Normalized(home), kTurnRate * deltaTime);
    sword.node->SetRotation(StaticFunc::Euler(sword.dir, 0));
    sword.node->Move(sword.dir * (kSpeed * deltaTime));
  }

  /// Blending toward the exact opposite turns nothing, and would lose a sword whose owner stands still.
  static Vec2 Steered(Vec2 dir, Vec2 wanted, float share) {
    // Both directions must be unit vectors for the dot product to be a cosine; -0.999 catches
    // those within about 2.6 degrees of opposite. The nudge gives the blend a side to turn to.
    constexpr float kOpposite = -0.999f, kNudgeDegrees = 10;
    if (glm::dot(dir, wanted) < kOpposite) wanted = RotateAround(wanted, kNudgeDegrees);
    return Normalized(Lerp(dir, wanted, share));
  }

  std::vector<Sword> swords_;
  int atkCounter = 0;
};
REGISTER_CLASS(Item_holySword_script);

/// Orbs bounce about the map, and every few seconds scatter charms that pull.
class Item_yingyangyu_script final : public Rouge_Item {
  static constexpr float kSpeed = 5, kDegreesPerSecond = 360;
  static constexpr int cardCount = 6, cardCrit = 10;
  static constexpr float cardDmgBouns = 4, cardKnockBouns = -2, cardCritDmgBouns = 1.5f;

  struct Orb {
    Node* node;
    Vec2 dir;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    UpdateStat();
  }

  /// The orbs follow the count one refresh late.
  void UpdateStat() override {
    /// Smaller changes of reach leave the orbs as they are, and shrinking never resizes them.
    constexpr float kRescaleGrowth = 0.02f;
    const int wanted = std::min(item_proj, maxProjCount() + 1);
    // Read before the refresh, so that the growth can be measured after it.
    const float reach = item_range;
    Rouge_Item::UpdateStat();
    while (Count(orbs_) < wanted) {
      // Chosen before the new orb joins the list, so the first one starts on the player and the
      // later ones on a random free spot.
      const Vec2 place = orbs_.empty() ? UserPosition() : StaticFunc::GetRandomMoveablePos(UserPosition(), 4);
      Orb& orb = orbs_.emplace_back(CreatPrefab(), StaticFunc::GetRandomDir());
      orb.node->SetPosition(place);
      orb.node->SetScale(4 * item_range);
    }
    if (item_range - reach < kRescaleGrowth) return;
    for (const Orb& orb : orbs_) orb.node->SetScale(4 * item_range);
  }

  void IntervalAction() override {
    for (int i = 0; i < Count(orbs_); ++i) HitCircle(orbs_[i].node->Position(), item_range, CreateDmgInfo());
  }

  void OnUpadate(float deltaTime) override {
    Rouge_Item::OnUpadate(deltaTime);
    for (Orb& orb : orbs_) Roll(orb, deltaTime);
    const float shootInterval = IsMaxLevel() ? 2 : 3;
    if ((shootTimer += deltaTime) < shootInterval) return;
    shootTimer -= shootInterval;
    // Refreshed before the salvo, so the charms use current stats.
    UpdateStat();
    CreatProj();
  }

  // Tests the next spot before moving. If it isn't walkable, the orb stays put for this frame and
  // heads back the way it came, give or take 30 degrees.
  static void Roll(Orb& orb, float deltaTime) {
    orb.node->Rotate(kDegreesPerSecond * deltaTime);
    const Vec2 next = orb.node->Position() + orb.dir * (kSpeed * deltaTime);
    if (GridCtrl::Instance()->IsWalkableInMap(next)) return orb.node->SetPosition(next);
    orb.dir = RotateAround(-orb.dir, RandomFloat(-30, 30));
  }

  // One critical roll and one damage value serve the whole salvo: a base damage of 10 gives 40, or
  // 60 on a critical hit. With an item_proj of 3 each orb throws 6 + 3 = 9 charms, and each charm
  // gets a record of its own.
  void CreatProj() {
    static const Name kCharm = "Projectile_Tailsman_paper";
    const bool crit = CheckBool(user->CritChance() + cardCrit);
    const int damage = Cut(cardDmgBouns * item_baseDmg * (crit ? cardCritDmgBouns : 1));
    for (const Orb& orb : orbs_) {
      for (int k = 0; k < cardCount + item_proj; ++k) {
        const DmgInfoPtr record =
            NewDmgInfo(damage, crit, item_kncokback * cardKnockBouns, DamageType::Ranged, this, 0, 0, true, 1);
        Projectile* charm = Projectile_Factory::Instance().Create(kCharm);
        charm->InitProj(ProjectileInfo{.startPos = orb.node->Position(),
                                       .direction = StaticFunc::GetRandomDir(),
                                       .dmginfo = record,
                                       .exsitTime = 1,
                                       .speed = 10 * item_range,
                                       .precing = user->ProjPrecing(),
                                       .SpriteRotateAngle = 90});
      }
    }
  }

  std::vector<Orb> orbs_;
  float shootTimer = 0;
};
REGISTER_CLASS(Item_yingyangyu_script);

}  // namespace
