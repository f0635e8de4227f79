#include <numeric>

#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/scene/clock.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kSunglassesParts("Item_sunglasses", {""});
const ItemParts kBufferParts("Item_buffer", {""});

/// Grants something for good at each level. Unless it stills its tick, it keeps the usual one, which shows a
/// countdown and refreshes its stats but has nothing to do.
class StatItem : public Rouge_Item {
  void OnAdd() final {
    Rouge_Item::OnAdd();
    Grant();
  }

  void OnLevelUp() final {
    Rouge_Item::OnLevelUp();
    Grant();
  }

  virtual void Grant() = 0;
};

/// A quarter more damage of one type a level, and twice that at the top.
template <DamageType Type>
class Amplifier : public StatItem {
  void Grant() override { EnemyCtrl::Instance()->ChangeTypeDmg(Type, IsMaxLevel() ? 0.5f : 0.25f); }
};

class Item_armorBreak_script final : public Amplifier<DamageType::Melee> {
  void OnUpadate(float) override {}
};
class Item_magical_script final : public Amplifier<DamageType::Elemental> {};
class Item_summonUp_script final : public Amplifier<DamageType::Minion> {};
REGISTER_CLASS(Item_armorBreak_script);
REGISTER_CLASS(Item_magical_script);
REGISTER_CLASS(Item_summonUp_script);

class Item_explosionUp_script final : public StatItem {
  void Grant() override { AddModifier(ExtraStat::ExplosionBouns, 0.25f); }
  void UpdateStat() override {}
};
REGISTER_CLASS(Item_explosionUp_script);

class Item_shoes_script final : public StatItem {
  void OnUpadate(float) override {}

  void Grant() override {
    player->AddMoveSpeed(0.5f);
    if (item_cur_level == 1) {
      ++player->MaxDashCount;
      player->DashTime += 0.1f;
    }
    if (IsMaxLevel()) player->dashRecoverTime = player->DashRecoverTime() - 0.25f;
  }
};
REGISTER_CLASS(Item_shoes_script);

/// Better critical hits for a shorter reach.
class Item_sunglasses_script final : public StatItem {
  struct Trade {
    int critChance;
    float critDamage, range;
  };
  /// The last serves all later levels.
  static constexpr Trade kTrades[] = {{10, 0.2f, -0.5f}, {5, 0.3f, -0.25f}, {10, 0.5f, -0.75f}};

  void Grant() override {
    if (item_cur_level == 1) AttachPrefab({user->spirate_Player->Flip() ? -0.03f : 0.03f, 0.2f});
    const Trade& trade = kTrades[std::min(item_levelup(), Count(kTrades) - 1)];
    user->AddCritChance(trade.critChance);
    user->AddCritDmg(trade.critDamage);
    user->AddAttackRange(trade.range);
  }
};
REGISTER_CLASS(Item_sunglasses_script);

/// A totem that comes and goes. While it is up it lends some stats at random, and heals.
class Item_buffer_script final : public Rouge_Item {
  /// For the stats from attack on, in their order and stored units.
  static constexpr int buffervalue[] = {6, 6, 15, 30, 30, 90, 15, 90, 90, 9, 3, 3};
  static constexpr float kScale = 0.33f, kHealShare = 0.03f, kDegreesPerSecond = 360;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    tr = CreatPrefab();
    tr->SetScale(kScale);
    UpdateStat();
    IntervalAction();
  }

  void IntervalAction() override {
    std::vector<int> keys(Count(buffervalue));
    std::iota(keys.begin(), keys.end(), 0);
    for (int k = 0; k < item_proj && !keys.empty(); ++k) {
      const int slot = RandomOf(keys);
      std::erase(keys, slot);
      loans_.emplace_back(static_cast<StatName>(slot + 1), buffervalue[slot] * (IsMaxLevel() ? 2 : 1));
    }
    Lend(1);
    tr->SetPosition(UserPosition());
    timer = 5 + item_levelup() + IsMaxLevel();
  }

  void OnUpadate(float deltaTime) override {
    if (!busy) Rouge_Item::OnUpadate(deltaTime);
    if (!busy) return;
    if ((extarEffectTimer -= Clock::Delta()) < 0) {
      extarEffectTimer = 1;
      player->HealHp(kHealShare, this);
    }
    tr->SetPosition(UserPosition());
    tr->Rotate(kDegreesPerSecond * deltaTime);
    if ((timer -= deltaTime) > 0) return;
    Lend(-1);
    loans_.clear();
  }

  void Lend(int sign) {
    for (const auto& [stat, amount] : loans_) user->m_baseStat->ChangeTempStatValue(stat, sign * amount);
    tr->SetActive(busy = sign > 0);
  }

  Node* tr = nullptr;
  std::vector<std::pair<StatName, int>> loans_;
  float timer = 0;
  float extarEffectTimer = 1;
};
REGISTER_CLASS(Item_buffer_script);

}  // namespace
