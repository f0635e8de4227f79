#include "catalogue/guns/held_gun.h"
#include "core/loop/period.h"
#include "engine/audio/audio_source.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kFlamethrowerParts("Item_Flamethrower", {""});

/// Burns for seven seconds at a time, toward the nearest enemy, and may set alight what it does not kill.
class Item_Flamethrower_script final : public Rouge_Item {
  static constexpr Vec2 kOffset{0.03f, -0.1f};
  static constexpr float kBurnSeconds = 7;
  static constexpr float kHitSeconds = 0.05f;
  /// In thousandths; twice that at the top level.
  static constexpr int kFireChance = 50;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    gun = AttachPrefab();
    gun->SetPosition(UserPosition() + kOffset);
    gun->SetActive(false);
    shootPoint = gun->Child(0);
    audio = gun->Get<AudioSource>();
  }

  void OnGameOver() override { gun->SetActive(false); }

  void IntervalAction() override {
    if (IsOpen) return;
    IsOpen = true;
    item_timer = kBurnSeconds;
    Aim();
    gun->SetActive(true);
    PlaySound();
  }

  void OnUpadate(float deltaTime) override {
    if (!IsOpen) return Rouge_Item::OnUpadate(deltaTime);
    Aim();
    if (PeriodPassed(checkTimer, deltaTime, kHitSeconds)) CheckEnemies();
    if ((item_timer -= deltaTime) > 0) return;
    gun->SetActive(false);  // which also silences it
    IsOpen = false;
    UpdateStat();
  }

  void Aim() {
    dir = AutoDir(UserPosition(), item_range);
    PointGun(gun, dir);
    // The flame is drawn one unit long.
    shootPoint->SetScale(item_range / user->Size());
  }

  void CheckEnemies() {
    const Targets enemies = EnemiesOnRay(shootPoint->Position(), dir, item_range);
    if (enemies.empty()) return;
    const bool burns = CheckDebuff(IsMaxLevel() ? 2 * kFireChance : kFireChance);
    const DmgInfoPtr record = CreateDmgInfo();
    for (Entity* enemy : enemies) {
      if (Hit(enemy, record) && burns) ApplyBurning(record);
    }
  }

  Node* gun = nullptr;
  Node* shootPoint = nullptr;
  bool IsOpen = false;
  Vec2 dir = kZero;
  float checkTimer = 0;
};

}  // namespace

REGISTER_CLASS(Item_Flamethrower_script);
