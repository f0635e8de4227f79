/*
 * Three tower items that differ in how they answer Shoot, which the base calls when a tower's
 * countdown ends. The arrow tower lobs projectiles at random enemies in range, the ballista plays
 * a turn and a recoil before its bolts leave, and the thunder tower hits its targets at once. What
 * the first two remember for each tower sits in arrays indexed like posts, apart from the tower
 * nodes that a higher tier replaces.
 */
#include "catalogue/towers/tower_item.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "core/sprite_animator.h"
#include "engine/tween/tween.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kArrowTowerParts("Item_arrowTower", {"_Tier1", "_Tier2", "_Tier3", "_arrow", "_arrowBomb"});
const ItemParts kBallistaTowerParts("Item_BallistaTower", {"_Tier1", "_Tier2", "_Tier3"});
const ItemParts kThunderTowerParts("Item_thunderTower", {"_Tier1", "_Tier2", "_Tier3"});

const PoolKey kBolt{"Projectile/Projectile_arrow/Projectile_arrow"};

/// Lobs arrows, and now and then a bomb arrow. At the top level every eleventh volley is all bombs.
class Item_arrowTower_script final : public TowerItem {
 public:
  Item_arrowTower_script() : TowerItem({"1", "11", "22", "222", "333"}) {}

 private:
  static constexpr int kCycle = 11, kBombPercent = 50;
  static constexpr float kRetrySeconds = 0.3f, kJitter = 0.25f;
  static constexpr float kRangePerBlastRadius = 2.5f;

  void Shoot(int i) override {
    const Targets enemies = EnemiesInCircle(PlaceOf(i), item_range);
    if (enemies.empty()) {
      // An idle tower looks again after 0.3 seconds instead of a whole interval, and its volley
      // count stands still.
      posts[i].countdown = kRetrySeconds;
      return;
    }
    // Runs from 1 to 10 and then to 0, so the tenth volley is the first to reach 10 and later ones
    // follow eleven apart. It also counts below the top level, where reaching 10 has no effect.
    atkCounter[i] = (atkCounter[i] + 1) % kCycle;
    const bool allBombs = IsMaxLevel() && atkCounter[i] == kCycle - 1;
    for (int k = 0; k < item_proj; ++k) {
      if (allBombs) LobBomb(i, enemies);
      if (!allBombs) Lob(i, enemies, "_arrow", CreateDmg({.damageType = DamageType::Ranged}));
    }
    if (!allBombs && CheckBool(kBombPercent)) LobBomb(i, enemies);
  }

  // Each call picks its own target, so one volley can spread over several enemies. The end is a
  // point fixed at launch, up to 0.25 off on each axis.
  BezierAnimProj* Lob(int i, const Targets& enemies, const char* suffix, const DmgInfoPtr& record) {
    Vec2 end = RandomOf(enemies)->Position();
    end.x += RandomFloat(-kJitter, kJitter);
    end.y += RandomFloat(-kJitter, kJitter);
    auto* arrow = GetComponent<BezierAnimProj>(suffix);
    arrow->Shoot({.start = PlaceOf(i),
                  .end = end,
                  .height = RandomFloat(3, 5),
                  .seconds = 0.5f,
                  .dmg = record,
                  .baseScale = 4,
                  .radius = 0.5f});
    return arrow;
  }

  void LobBomb(int i, const Targets& enemies) {
    const DmgInfoPtr record = CreateDmg();
    BezierAnimProj* arrow = Lob(i, enemies, "_arrowBomb", record);
    // The landing point and the tripled damage are copied now, so later changes to the record do
    // not reach the blast. The radius is worked out when the arrow dies: a range of 5 gives 2.
    arrow->DieAction.Add({this, [this, end = arrow->endPos, damage = 3 * record->dmg_dmg] {
                            ApplyExplosion(end, damage, item_range / kRangePerBlastRadius, user->KncokBack + 3);
                          }});
  }

  std::array<int, kMostTowers> atkCounter{};
};
REGISTER_CLASS(Item_arrowTower_script);

/// Turns, recoils and fires a fan of piercing bolts. At the top level every tenth volley starts a spell of fast fire.
class Item_BallistaTower_script final : public TowerItem {
 public:
  Item_BallistaTower_script() : TowerItem({"1", "11", "22", "223", "333"}) {}

 private:
  static constexpr int kVolleysPerSpell = 10, kSpellMs = 3000;
  static constexpr int kLooseFrame = 2;
  static constexpr float kShortWait = 0.2f, kRecoil = 0.15f, kFanDegrees = 10;

  struct Bow {
    Spirate_player* spplayer = nullptr;
    Vec2 orignalOffSet = kZero;
    Vec2 muzzle = kZero;
    /// The way of the last shot of fast fire; a spell that finds nobody from its start shoots nowhere.
    Vec2 LastDirection = kZero;
    int attackCounter = 0;
    bool faserAtk = false;
  };

  /// From the top level on, every level-up stands all three anew, so that each starts its countdown again.
  void OnLevelUp() override {
    constexpr int kRebuildsFrom = 5;
    Rouge_Item::OnLevelUp();
    BuildToPlan(item_cur_level >= kRebuildsFrom);
  }

  void OnBuilt(int i, bool isNew) override {
    TowerItem::OnBuilt(i, isNew);
    Bow& bow = bows_[i];
    bow.spplayer = posts[i].tower->ChildAs<Spirate_player>(0);
    // Read while the new bow is at rest. The offset is local and is where the recoil returns to;
    // the muzzle is a world position for aiming and firing.
    bow.orignalOffSet = bow.spplayer->node->LocalPosition();
    bow.muzzle = bow.spplayer->node->Position();
  }

  void Shoot(int i) override {
    Bow& bow = bows_[i];
    if (bow.faserAtk) return FasterShoot(i);
    const Entity* enemy = NearestEnemy(bow.muzzle, item_range);
    if (!enemy) return SoonAgain(i);
    Draw(bow, AimAt(bow.muzzle, enemy), 0.15f, 0.1f);
    // Runs from 1 to 9 and then to 0, so the tenth volley is the one that goes on to start a
    // spell. A try without a target has returned by now and does not count.
    bow.attackCounter = (bow.attackCounter + 1) % kVolleysPerSpell;
    if (bow.attackCounter > 0 || !IsMaxLevel()) return;
    SetFast(bow, true);
    SoonAgain(i);
    After(kSpellMs, [&bow] { SetFast(bow, false); });
  }

  /// In a spell of fast fire it shoots even with nobody in reach, the way it shot last.
  void FasterShoot(int i) {
    Bow& bow = bows_[i];
    if (const Entity* enemy = NearestEnemy(bow.muzzle, item_range)) bow.LastDirection = AimAt(bow.muzzle, enemy);
    // The short wait starts when the motion ends: 0.1 + 0.05 + 0.05 seconds of tweens and then 0.2
    // make about 0.4 seconds between shots, if the item's interval is no shorter.
    Draw(bow, bow.LastDirection, 0.1f, 0.05f).Then({this, [this, i] { SoonAgain(i); }});
  }

  void SoonAgain(int i) { posts[i].countdown = kShortWait; }

  static void SetFast(Bow& bow, bool fast) {
    bow.faserAtk = fast;
    bow.spplayer->spdMult = fast ? 2 : 1;
  }

  Sequence Draw(const Bow& bow, Vec2 dir, float turnSeconds, float recoilSeconds) {
    Node* part = bow.spplayer->node;
    // Holds a copy of the bow, so a shot under way keeps its own sprite and muzzle if a level-up
    // rebuilds the tower. The bolts wait for frame 2 of the attack animation.
    const auto loose = [this, bow, dir] {
      bow.spplayer->ChangeTag(SpriteType::Attack);
      bow.spplayer->AddFrameEvent(kLooseFrame, {this, [this, bow, dir] { Fire(bow.muzzle, dir); }});
    };
    return Sequence(this)
        .Append(TweenLocalRotate(part, StaticFunc::Euler(dir, 0), turnSeconds))
        .Append(TweenLocalMove(part, bow.orignalOffSet - dir * kRecoil, recoilSeconds))
        .Call({this, loose})
        .Append(TweenLocalMove(part, bow.orignalOffSet, recoilSeconds));
  }

  void Fire(Vec2 muzzle, Vec2 aim) {
    for (int k = 0; k < item_proj; ++k) {
      const Vec2 way = StaticFunc::GetScatterDir(aim, k, item_proj, kFanDegrees);
      Launch(kBolt, Flight{.start = muzzle, .direction = way, .dmg = CreateDmg(), .aoe = true});
    }
  }

  std::array<Bow, kMostTowers> bows_;
};
REGISTER_CLASS(Item_BallistaTower_script);

/// Strikes several enemies at once. Each chain that finds no target makes the others stronger.
class Item_thunderTower_script final : public TowerItem {
 public:
  Item_thunderTower_script() : TowerItem({"1", "2", "22", "33", "333"}) {}

 private:
  static constexpr float kBonusPerSpareChain = 0.1f;

  void OnBuilt(int i, bool isNew) override {
    // Just the first tower waits a full interval when first built. A later one starts at a
    // countdown of 0 and strikes at its next step; a replaced one keeps the countdown it had.
    if (i == 0 && isNew) TowerItem::OnBuilt(i, isNew);
  }

  void Shoot(int i) override { CheckTower(i); }

  void CheckTower(int i) {
    // This item's range is in hundredths.
    const Targets enemies = EnemiesInCircle(PlaceOf(i), item_range / 100, item_proj);
    // The search is capped at item_proj, so this does not fall below 0: with 5 chains and 3
    // enemies, the 2 spare chains give each hit 0.2.
    const float bonus = (item_proj - enemies.size()) * kBonusPerSpareChain;
    const DmgInfoPtr normal = CreateDmg({.dmgBouns = bonus});
    const DmgInfoPtr electric =
        CreateDmg({.dmgBouns = bonus - 0.25f, .knockBouns = 2, .critChance = 100, .critDmgBouns = item_critDmg});
    for (Entity* enemy : enemies) {
      CreateThunderChain(PlaceOf(i), enemy->Position());
      Hit(enemy, enemy->IsElectric() ? electric : normal);
    }
  }
};
REGISTER_CLASS(Item_thunderTower_script);

}  // namespace
