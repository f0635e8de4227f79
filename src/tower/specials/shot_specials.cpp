/*
 * Gives towers extra shots on top of their own attacks: a circling beam, a long beam, a lobbed
 * elemental arrow and a ring of spikes. Each starts from `OnShoot`, which the tower calls after an
 * attack that fired; the beams wait on the inherited counter, while the arrow and the spikes roll
 * a chance. Damage scales with the tower's attack, except for the spikes' flat 5. Effects that
 * depend on a hit or on the arrow's end are hung on the projectile as handlers, and run after
 * `OnShoot` has returned.
 */
#include "combat/areas/explosion.h"
#include "combat/lasers/lasers.h"
#include "combat/lasers/rotating_laser.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "core/geometry/directions.h"
#include "engine/base/random.h"
#include "engine/render/line_renderer.h"
#include "items/item/targets.h"
#include "tower/kinds/tower_shots.h"
#include "tower/specials/tower_special.h"
#include "tower/tower.h"

namespace {

const PoolKey kSpike{"Partical/ice/IceProj1"};

/// Unlike a tower's own hits, these count as the player's.
DmgInfoPtr BeamHit(Tower& tower, int timesAttack, float knock) {
  // `timesAttack` multiplies the attack as it stands now: 4 with an attack of 30 records 120.
  DmgInfoPtr record = NewDmgInfo(timesAttack * tower.Attack, false, knock, DamageType::Special, &tower, 0, 0, true, 1);
  record->dmg_baseDmg = 1;
  return record;
}

struct TowerSp_RotateLaserShoot final : TowerSp {
  TowerSp_RotateLaserShoot() : TowerSp("[激光塔]环绕激光", "每一定攻击次数后发射环绕塔楼1圈的激光炮") {}

  void OnShoot(Tower& tower) override {
    // The counter moves only on attacks that fired, so this passes on the 40th, the 80th and so
    // on.
    if (!CountTo(40)) return;
    const Sweep sweep{.center = tower.shootPos, .length = 1.25f * tower.actualRange(), .dmg = BeamHit(tower, 4, 0.5f)};
    NewBeamLine(tower.shootPos)->node->Add<RotateLaser>()->Init(sweep);
  }
};
REGISTER_CLASS(TowerSp_RotateLaserShoot);

struct TowerSp_SuperLaserShoot final : TowerSp {
  TowerSp_SuperLaserShoot() : TowerSp("[激光塔]超级激光", "每一定攻击次数后发射一次超长激光炮") {}

  void OnShoot(Tower& tower) override {
    if (!CountTo(80)) return;
    const float length = 3 * tower.actualRange();
    // The search reaches as far as the beam, three times the tower's range, so it may find an
    // enemy that the tower itself cannot reach. With nobody there the beam still goes off, in a
    // random direction.
    const Entity* target = NearestEnemy(tower.shootPos, length);
    const Vec2 aim = target ? AimAt(tower.shootPos, target) : StaticFunc::GetRandomDir();
    const DmgInfoPtr record = BeamHit(tower, 20, 1);
    record->dmg_knockDir = aim;

    auto* laser = TakePooled<CustomLaser>(kCustomLaser);
    // The count has restarted by now, so a pool that gives no laser costs this beam, and the next
    // is 80 attacks away.
    if (!laser) return;
    laser->Init({.start = tower.shootPos, .direction = aim, .length = length, .dmg = record, .width = 1, .seconds = 1});
    laser->SetLunar();
  }
};
REGISTER_CLASS(TowerSp_SuperLaserShoot);

class TowerSp_ArrowElemental final : public TowerSp {
 public:
  TowerSp_ArrowElemental() : TowerSp("[箭塔]元素射击", "每次攻击有一定几率额外发射1只元素箭矢或爆炸箭矢") {}

 private:
  struct Element {
    const char* look;
    /// None for the bomb.
    std::optional<BuffId> buff{};
    int chance = 0;
    int duration = 0;
    /// A burn's comes from the hit.
    int level = 0;
  };
  static constexpr int kChance = 26;

  void OnShoot(Tower& tower) override {
    // Static because the hit handler keeps a reference to the chosen element after this call has
    // ended; a local array would be gone by then.
    static const std::array<Element, 4> kElements{{{"ProjFire", BuffId::Buff_Burning, 25, 3},
                                                   {"ProjLight", BuffId::Buff_Electric, 50, 500, 1},
                                                   {"ProjIce", BuffId::Buff_Frozen, 10, 20, 100},
                                                   {"ProjBomb"}}};
    if (RandomInt(0, 100) >= kChance) return;
    const Entity* target = NearestEnemy(tower.shootPos, tower.actualRange());
    if (!target) return;

    const Element& element = RandomOf(kElements);
    BezierAnimProj* arrow = LobArrow(tower, element.look, target->node->Position(), tower.CreateDmgInfo(2), false);
    if (!arrow) return;
    if (element.buff) {
      arrow->HitAction.Add({arrow, [&tower, &element](const DmgInfoPtr& hit) { Afflict(tower, element, *hit); }});
    } else {
      // The arrow's place is read when it ends, not at launch, so the blast is centred where it
      // came to its end.
      arrow->DieAction.Add({arrow, [&tower, arrow] { Blast(tower, arrow->node->Position()); }});
    }
  }

  static void Afflict(Tower& tower, const Element& element, const DmgInfo& hit) {
    if (!hit.hitReciver || RandomInt(0, 100) >= element.chance) return;
    // A burn grows with the hit: 34 damage gives level 6, and less than 5 gives level 0.
    const int level = element.buff == BuffId::Buff_Burning ? hit.dmg_dmg / 5 : element.level;
    hit.hitReciver->AddBuff(&tower, *element.buff, element.duration, level);
  }

  static void Blast(Tower& tower, Vec2 center) {
    Explode(Blasts::RoundFire, center, tower.actualRange() / 4, tower.CreateDmgInfo(3));
  }
};
REGISTER_CLASS(TowerSp_ArrowElemental);

struct TowerSp_frozenSpike final : TowerSp {
  TowerSp_frozenSpike() : TowerSp("[冰霜塔]冰锥", "每次攻击有一定概率向周围发射冰锥") {}

  void OnShoot(Tower& tower) override {
    constexpr int kChance = 25, kFreezeChance = 10, kGapDegrees = 30;
    if (!TowerRoll(kChance)) return;
    // Rolled once for the whole volley, so either all 12 spikes (360 / 30) can freeze or none can.
    const bool freezes = TowerRoll(kFreezeChance);
    for (int angle = 0; angle < 360; angle += kGapDegrees) Spike(tower, StaticFunc::GetDir(angle), freezes);
  }

  static void Spike(Tower& tower, Vec2 direction, bool freezes) {
    ProjectileInfo flight{.startPos = tower.shootPos,
                          .direction = direction,
                          .dmginfo = NewDmgInfo(5, false, 0, DamageType::Special, &tower, false, 1),
                          .spriteScale = 2,
                          .precing = 5};
    flight.SetProjSpeed(2 * tower.actualRange(), 0.5f);
    Projectile* spike = Launch(kSpike, flight);
    if (!spike || !freezes) return;
    const auto freeze = [&tower](const DmgInfoPtr& hit) {
      // An enemy that is immune just now refuses the hit, and leaves no receiver in the record.
      if (hit->hitReciver) hit->hitReciver->AddBuff(&tower, BuffId::Buff_Frozen, 50, 1);
    };
    spike->OnHitAction.Add({&tower, freeze});
  }
};
REGISTER_CLASS(TowerSp_frozenSpike);

}  // namespace
