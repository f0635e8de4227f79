/*
 * Items that turn defence into attack. The two armours and the necklace answer a wound through
 * `OnGetHurt`, the shield works from the start and end of a dash, and the statue from the player's
 * distance to it. Before they strike, the wound-driven items and the statue refresh their stats,
 * so that the damage record is made from current values. One record may serve many targets, so
 * anything that differs between them must be written to it just before each hit.
 */
#include "combat/feedback/particles.h"
#include "combat/projectiles/falling_projectile.h"
#include "combat/projectiles/projectile.h"
#include "core/scene/map_needs.h"
#include "core/scene/sorting_manager.h"
#include "enemies/enemy.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/slider.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kSpikeArmorParts("Item_spikeArmor", {"_proj"});
const ItemParts kImpactShieldParts("Item_ImpactShield", {""});
const ItemParts kGodnessStatueParts("Item_godnessStatue", {""});

const PoolKey kPrick = PoolKey::FromBundle("HitSpike");
const PoolKey kStar{"Partical/FallenStar"};

const MapNeeds kMapNeeds("the retaliating items", {"SortingMgr"});

// Null when the hit carries no caster, so callers must test the result.
Entity* AttackerOf(const DmgInfo& info) { return info.hitbrodercaster ? info.hitbrodercaster->HitSource() : nullptr; }

/// Heavy armour that answers every wound.
class Armour : public Rouge_Item {
  void OnAdd() override {
    Rouge_Item::OnAdd();
    user->AddArmor(5);
    AddModifier(ExtraStat::DamageReduction, 0.1f);
    Subscribe(Hook::OnGetHurt);
    OnWorn();
  }

  // Runs last in `OnAdd`, for what a subclass adds to the common armour.
  virtual void OnWorn() {}
};

/// Bursts with frost, the harder the more armour its wearer has.
class Item_frozenArmor_script final : public Armour {
  static constexpr int kFreezeRatePerLevel = 75, kDamagePerLevel = 12;

  void OnWorn() override { user->AddMoveSpeed(-0.75f); }
  // The empty body stops the interval timer: this item acts only when its wearer is hurt.
  void OnUpadate(float) override {}

  void UpdateStat() override {
    item_range = GetItemRange();
    // Worked out again at each wound, because armour and attack may have changed. Armour 10,
    // attack 15 and level 2 give 25 / 2.5 + 24 = 34.
    item_baseDmg = Cut((user->Armor() + user->Attack()) / 2.5f + kDamagePerLevel * item_cur_level);
    item_kncokback = GetItemknockback();
  }

  void OnGetHurt(const DmgInfoPtr&) override {
    UpdateStat();
    ShowIceBurst(UserPosition(), item_range / 1.75f);
    // Rolled once for the burst, so either every enemy it hits freezes or none does. The chance is
    // in thousandths: 225, or 22.5 percent, at level 3.
    const bool freezes = CheckDebuff(kFreezeRatePerLevel * item_cur_level);
    const DmgInfoPtr record = CreateDmg();
    for (Entity* enemy : EnemiesInCircle(UserPosition(), item_range)) {
      if (Hit(enemy, record) && freezes) ApplyFrozen(record);
    }
  }
};
REGISTER_CLASS(Item_frozenArmor_script);

/// Scatters spikes, and pays a blow back tenfold.
class Item_spikeArmor_script final : public Armour {
  static constexpr float returnDmgRate = 10;

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    user->AddArmor(3);
    AddModifier(ExtraStat::DamageReduction, 0.05f);
  }

  void OnGetHurt(const DmgInfoPtr& info) override {
    UpdateStat();
    auto* enemy = dynamic_cast<Rouge_Enemy*>(AttackerOf(*info));
    // The cast gives null for a missing attacker or one that is not a `Rouge_Enemy`. Such wounds,
    // and those that are not melee, still scatter the spikes below.
    if (info->dmg_tag == DamageType::Melee && enemy && !enemy->IsDie()) {
      ParticalCreater::Play(kPrick, enemy->Position(), 1, 1);
      // Based on `originalDmg` and not on `dmg_dmg`: an original 6 is paid back as 60.
      Hit(enemy, CreateFlatDmg(Cut(returnDmgRate * info->originalDmg), DamageType::Special));
    }
    for (int k = 0; k < item_proj; ++k) {
      // Each spike gets a record of its own. At a speed of one range a second for half a second,
      // it covers half the range.
      Launch(PartKey("_proj"), {.startPos = UserPosition(),
                                .direction = StaticFunc::GetRandomDir(),
                                .dmginfo = CreateDmg(),
                                .exsitTime = 0.5f,
                                .speed = item_range,
                                .SpriteRotateAngle = 90});
    }
  }
};
REGISTER_CLASS(Item_spikeArmor_script);

/// Rains stars round whoever has hurt the player.
class Item_starNecklace_script final : public Rouge_Item {
  static constexpr float kScatter = 2;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    user->AddLuck(5);
    Subscribe(Hook::OnGetHurt);
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    if (IsMaxLevel()) user->AddLuck(10);
  }

  void OnUpadate(float) override {}

  void OnGetHurt(const DmgInfoPtr& info) override {
    const Entity* attacker = AttackerOf(*info);
    if (!attacker) return;
    UpdateStat();
    for (int k = 0; k < item_proj; ++k) Throw(StaticFunc::GetRandomPos(attacker->Position(), 0, kScatter));
  }

  /// Its blow is rolled as it is thrown, and strikes what stands within the reach of that moment.
  void Throw(Vec2 target) {
    constexpr float kFallSeconds = 1;
    auto* star = TakePooled<FallenProjectile>(kStar);
    PlaySfx(Sfx::Throw, 0.5f);
    const DmgInfoPtr record = CreateDmg();
    const float reach = item_range;
    // Starts high and to the left, so the star comes down at a slant. For a target at (0, 0) it
    // may start at (-3, 11).
    const Vec2 start = target + kUp * RandomFloat(10, 12) + kLeft * RandomFloat(2, 3.5f);
    star->Init(start, target, kFallSeconds, {this, [=, this] { Attack(target, reach, record); }}, 1, 0, Ease::InCirc);
  }

  void Attack(Vec2 target, float reach, const DmgInfoPtr& record) {
    ShowShockwave(target, reach, 0.5f, true);
    HitCircle(target, reach, record);
  }
};
REGISTER_CLASS(Item_starNecklace_script);

/// Rams the enemies along each dash. At the top level luck may fling them off the screen.
class Item_ImpactShield_script final : public Rouge_Item {
  static constexpr int kStrikeMs = 250;
  static constexpr float kHeldOut = 0.25f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    ++player->MaxDashCount;
    user->AddArmor(10);
    prefab = AttachPrefab(kRight * kHeldOut, 2.5f);
    prefab->SetActive(false);
    user->eventManager.AddEvent(EntityEvents::DashStarted, {this, &Item_ImpactShield_script::OnStartDash});
    user->eventManager.AddEvent(EntityEvents::DashEnded, {this, &Item_ImpactShield_script::OnEndDash});
  }

  void OnUpadate(float) override {}

  void OnEndDash() { prefab->SetActive(false); }

  void OnStartDash() {
    // The direction is read as the dash starts, and the shield keeps it until the dash ends.
    prefab->SetLocalPosition(MoveDir() * kHeldOut);
    prefab->Get<SpriteRenderer>()->flipY = MoveDir().x < 0;  // keeps it upright
    prefab->SetLocalRotation(AngleOf(MoveDir()));
    prefab->SetActive(true);
    // One roll decides for the whole dash, so its enemies are either all flung or all hit. A luck
    // of 100 or more succeeds whatever the roll.
    const bool flings = IsMaxLevel() && user->Luck() >= RandomInt(0, 100);
    // The start and the direction are captured now, as the player will have moved on when the blow
    // falls. `Ram` reads the end point only then.
    After(kStrikeMs, [=, this, start = UserPosition(), way = MoveDir()] { Ram(start, way, flings); });
  }

  void Ram(Vec2 start, Vec2 way, bool flings) {
    const Vec2 end = player->DashEndPoint;
    const DmgInfoPtr record = CreateDmg();
    for (Entity* enemy : EnemiesInLane(start, end, user->ColliderRadius(), way)) {
      // Enemies are pushed away from the middle of the lane. For a dash from (0, 0) to (4, 0), one
      // at (2, 1) is pushed straight up from (2, 0). The shared record must hold this before the
      // hit.
      record->dmg_knockDir = AimAt((start + end) / 2.f, enemy);
      if (flings) {
        enemy->OutScreen(record->dmg_knockDir, this);
      } else {
        Hit(enemy, record);
      }
    }
  }

  Node* prefab = nullptr;
};
REGISTER_CLASS(Item_ImpactShield_script);

/// Stands where it was bought. While the player stays near, it protects, and charges up to heal and to strike.
class Item_godnessStatue_script final : public Rouge_Item {
  static constexpr float kReduction = 0.2f;

  struct Heal {
    float rate;
    int minHp;
  };
  static constexpr Heal kPlainHeal{0.075f, 2}, kTopLevelHeal{0.1f, 4};

  void OnAdd() override {
    Rouge_Item::OnAdd();
    god = CreatPrefab();
    god->SetPosition(UserPosition());
    SortingMgr::Instance()->AddTransform(god, 0);
    fillCounter = god->Child(1)->ChildAs<Bar>(0);
    // Sets the first scale outright, since `UpdateStat` rescales only on a change of reach. A
    // range of 6 gives 1.5.
    god->Child(0)->SetScale(item_range / 4);
    UpdateStat();
  }

  void UpdateStat() override {
    /// Smaller changes of reach leave the aura as it is.
    constexpr float kRescaleChange = 0.05f;
    const float reach = item_range;
    Rouge_Item::UpdateStat();
    if (std::abs(item_range - reach) >= kRescaleChange) god->Child(0)->SetScale(item_range / 4);
  }

  void OnUpadate(float deltaTime) override {
    const bool inside = Distance(god->Position(), UserPosition()) <= item_range;
    // Acts only on crossing the edge: entering adds 0.2 and leaving takes it away, so frames spent
    // on one side do not stack it.
    if (std::exchange(near, inside) != inside) {
      AddModifier(ExtraStat::DamageReduction, inside ? kReduction : -kReduction);
    }
    // Fills in `interval` seconds and drains a whole bar in one. With an interval of 10, a second
    // inside adds a tenth.
    fillCounter->Show(fillCounter->Value() + (inside ? deltaTime / interval : -deltaTime));
    if (fillCounter->Value() >= 1) Bless();
  }

  void Bless() {
    UpdateStat();
    fillCounter->Show(0);
    const Heal heal = IsMaxLevel() ? kTopLevelHeal : kPlainHeal;
    // At 200 maximum health the plain heal is 15 and the top one 20. At 20 the plain share is 1.5,
    // so the minimum of 2 applies.
    user->AddHp(std::max(heal.minHp, Cut(heal.rate * user->MaxHp())));
    ShowShockwave(god->Position(), item_range, 0.4f, true);
    HitCircle(god->Position(), item_range, CreateDmg());
  }

  Node* god = nullptr;
  Bar* fillCounter = nullptr;
  // Starts false, so the first update beside the new statue grants the reduction.
  bool near = false;
};
REGISTER_CLASS(Item_godnessStatue_script);

}  // namespace
