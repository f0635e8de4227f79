/*
 * Turns burning enemies into kills, healing or more burns. The first item searches for burning
 * targets on its interval, while the other two subscribe to the hook for added buffs and ignore
 * whatever is not a burn. Limits on those two come from a count cleared by a one-second clock and
 * from resting the hook.
 */
#include "combat/buffs/buff.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const PoolKey kFlare = ObjectPool::Impact("fImpact");

/// Executes whatever burns at half health or less, bosses included.
class Item_fireHand_script final : public Rouge_Item {
  static constexpr int kExecution = 9'999'999;

  void IntervalAction() override {
    // Rolled once per pass, so either every enemy struck in it leaves fire or none does.
    const bool leavesFire = IsMaxLevel() && CheckBool(10);
    for (Entity* enemy : EnemiesInCircle(UserPosition(), item_range)) {
      if (!enemy->IsBurning() || !enemy->IsHalfHp()) continue;
      Hit(enemy, CreateFlatDmg(kExecution, DamageType::Special, 9));
      // Integer division gives 5 for 100 health and 0 for 15, which the floor raises to 1.
      if (leavesFire) CreateFireArea(std::max(1, user->MaxHp() / 20), 3, 0.5f, 20, enemy->Position(), 4);
    }
  }
};
REGISTER_CLASS(Item_fireHand_script);

/// Heals a point for each burn that the player gives, up to an allowance each second.
class Item_fireRecover_script final : public Rouge_Item {
  static constexpr float kAllowancePerLevel = 0.05f;
  static constexpr int kHealsPerGrowth = 100, kGrowth = 2;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    AddModifier(ExtraStat::DebuffPower, 0.25f);
    Subscribe(Hook::OnAddBuff);
  }

  void OnUpadate(float deltaTime) override {
    if ((item_timer += deltaTime) < 1) return;
    // Subtracting keeps the fraction of a second left over, so the clock does not drift.
    item_timer -= 1;
    HasRecoverHp = 0;
  }

  void OnAddBuff(Buff* buff) override {
    // Level 2 with 200 health allows 20. The floor of 1 keeps the item working at low health.
    const int allowance = std::max(1, Cut(kAllowancePerLevel * item_cur_level * user->MaxHp()));
    if (buff->buff_ID != BuffId::Buff_Burning || HasRecoverHp > allowance || user->Hp() >= user->MaxHp()) return;
    player->HealHp(1, this);
    ++HasRecoverHp;
    // The counter moves only at the top level, and each hundredth heal there adds 2 to maximum
    // health.
    if (IsMaxLevel() && ++extraRecoverHp % kHealsPerGrowth == 0) user->AddMaxHp(kGrowth);
  }

  int HasRecoverHp = 0;
  int extraRecoverHp = 0;
};
REGISTER_CLASS(Item_fireRecover_script);

/// A new burn leaps to the enemies beside it. The interval is its cool-down.
class Item_fireSpread_script final : public Rouge_Item {
  static constexpr int kBurnTicks = 3;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    Subscribe(Hook::OnAddBuff);
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    if (IsMaxLevel()) AddModifier(ExtraStat::DebuffPower, 0.25f);
  }

  void OnAddBuff(Buff* buff) override {
    if (buff->buff_ID != BuffId::Buff_Burning) return;
    // The hook rests before the burns are passed on, so they cannot set off this handler again in
    // a chain.
    Rest(Hook::OnAddBuff, Cut(interval * 1000));
    const Entity* source = buff->buff_owner;
    // The limit applies before the source is skipped, so the source may use up one of the
    // item_proj places.
    for (Entity* enemy : EnemiesInCircle(source->Position(), item_range, item_proj)) {
      if (enemy != source) enemy->AddBuff(this, BuffId::Buff_Burning, kBurnTicks, item_baseDmg, true);
    }
    ObjectPool::Instance().CreateImpactaArtical(source->Position(), 1.5f * item_range, 1.1f, kFlare, false);
  }
};
REGISTER_CLASS(Item_fireSpread_script);

}  // namespace
