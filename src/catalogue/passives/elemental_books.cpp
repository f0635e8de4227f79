/*
 * Adds status effects to the player's hits and further effects to kills. The shared base
 * subscribes to the hooks for hits, kills and added buffs, and a book overrides the handlers that
 * it needs. A hit or kill effect that comes up rests its hook for a moment, which limits chains,
 * while a failed roll leaves the hook ready. The darkness book overrides none of these handlers
 * and works on its interval, feeding on effects that enemies already carry.
 */
#include "combat/buffs/buff.h"
#include "core/pool/object_pool.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const PoolKey kDarkHit{"Partical/DarkHit"};

/// Sold once. It makes every status effect likelier, and may add its own to any of the player's hits.
class Book : public Rouge_Item {
 protected:
  static constexpr int kRestAfterHitMs = 50, kRestAfterKillMs = 100;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    LeaveShop();
    AddModifier(ExtraStat::DebuffPower, 0.25f);
    for (const Hook hook : {Hook::OnDamageTarget, Hook::OnKillTarget, Hook::OnAddBuff}) Subscribe(hook);
  }

  /// Rolls for a hit's effect, and rests the hook if it comes up.
  bool Procs(int rate) {
    // Rates are in thousandths, so 60 is a base chance of 6 percent.
    const bool procs = CheckDebuff(rate);
    if (procs) Rest(Hook::OnDamageTarget, kRestAfterHitMs);
    return procs;
  }
};

class Item_superFireBook_script final : public Book {
  void OnDamageTarget(const DmgInfoPtr& info) override {
    if (Procs(60)) ApplyBurning(info);
  }

  void OnKillTarget(const DmgInfoPtr& info) override {
    if (!CheckDebuff(120)) return;
    Rest(Hook::OnKillTarget, kRestAfterKillMs);
    // An attack_range of 4 gives (4 * 0.25 + 1) * 0.8 = 1.6.
    const float range = (player->attack_range * 0.25f + 1) * 0.8f;
    // The fire takes a tenth of the killing hit but at least 2: a hit of 57 gives 5, a hit of 8
    // gives 2.
    CreateFireArea(std::max(2, info->dmg_dmg / 10), 3, range, 5, info->hitReciver->Position(), 4);
  }
};
REGISTER_CLASS(Item_superFireBook_script);

class Item_superIceBook_script final : public Book {
  static constexpr float kBurstRadius = 2;
  static constexpr int kFreezeSteps = 75, kHealingRestMs = 1000;

  void OnDamageTarget(const DmgInfoPtr& info) override {
    if (Procs(40)) ApplyFrozen(info);
  }

  void OnAddBuff(Buff* buff) override {
    if (buff->buff_ID != BuffId::Buff_Frozen) return;
    player->HealHp(1, this);
    // After this many freezes the healing pauses for a second: 10 at 100 maximum health, and 4 at
    // 30, where a tenth would be 3.
    if (++recoverHp < std::max(4, player->MaxHp() / 10)) return;
    recoverHp = 0;
    Rest(Hook::OnAddBuff, kHealingRestMs);
  }

  void OnKillTarget(const DmgInfoPtr& info) override {
    if (!CheckDebuff(80)) return;
    const Vec2 spot = info->hitReciver->Position();
    const Targets enemies = EnemiesInCircle(spot, kBurstRadius);
    // Checked before the rest, so a kill with nobody near does not use up the hook.
    if (enemies.empty()) return;
    Rest(Hook::OnKillTarget, kRestAfterKillMs);
    ShowIceBurst(spot, 1.25f);
    for (Entity* enemy : enemies) enemy->AddBuff(this, BuffId::Buff_Frozen, kFreezeSteps, 1);
  }

  int recoverHp = 0;
};
REGISTER_CLASS(Item_superIceBook_script);

class Item_superLightningBook_script final : public Book {
  static constexpr float kReach = 6;

  void OnDamageTarget(const DmgInfoPtr& info) override {
    if (Procs(100)) ApplyShoked(info);
  }

  void OnKillTarget(const DmgInfoPtr&) override {
    if (!CheckDebuff(200)) return;
    const Targets enemies = EnemiesInCircle(UserPosition(), kReach, RandomInt(3, 7));
    // Rests before the bolts strike, so that their own kills do not call down more.
    if (!enemies.empty()) Rest(Hook::OnKillTarget, kRestAfterKillMs);
    for (Entity* enemy : enemies) {
      // Attack 33 gives (1 + 1) * 22 = 44, scaled by 1.5 to 66 on an electrified enemy. Each enemy
      // needs its own record because the receiver is stored in it.
      const DmgInfoPtr bolt = CreateFlatDmg(Cut((user->Attack() / 33.f + 1) * 22), DamageType::Elemental);
      bolt->hitReciver = enemy;
      CreateThunder(Scaled(bolt, enemy->IsElectric() ? 1.5f : 1), 10, 1, 1);
    }
  }
};
REGISTER_CLASS(Item_superLightningBook_script);

/// Takes a quarter of an enemy's health for each status effect on it; far less from elites and bosses.
class Item_superDarknessBook_script final : public Book {
  static constexpr float kMostHealing = 0.15f;
  static constexpr int kEliteDivisor = 20, kBossDivisor = 400;

  void IntervalAction() override {
    UpdateStat();
    const Targets enemies = EnemiesInCircle(UserPosition(), item_range);
    // Retries early only if nobody is in range. Enemies without any effect still cost the full
    // interval.
    if (enemies.empty()) return RetryAfter(0.25f);
    int survivors = 0;
    for (Entity* enemy : enemies) {
      const int damage = DamageTo(*enemy);
      if (damage <= 0) continue;
      PlayEffect(kDarkHit, enemy->Position(), 1);
      const bool survived = Hit(enemy, CreateFlatDmg(damage, DamageType::Special));
      // Only survivors heal, a point each, up to 15 points a pass at 100 maximum health.
      if (survived && ++survivors <= kMostHealing * user->MaxHp()) player->HealHp(1, this);
    }
  }

  static int DamageTo(const Entity& enemy) {
    // Each state counts as 0 or 1, so no effects give 0, which the caller skips, and all four give
    // the whole health.
    const float share = 0.25f * (enemy.IsBurning() + enemy.IsSlower() + enemy.IsElectric() + enemy.IsFrozen());
    const int divisor = enemy.entityType == EntityType::Boss          ? kBossDivisor
                        : enemy.entityType == EntityType::EliteEnermy ? kEliteDivisor
                                                                      : 1;
    // Two effects on 400 health take 200, or 10 from an elite. A boss would lose 0.5, which
    // rounding up makes 1.
    return Ceil(share * enemy.MaxHp() / divisor);
  }
};
REGISTER_CLASS(Item_superDarknessBook_script);

}  // namespace
