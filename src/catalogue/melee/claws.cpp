#include "core/sprite_animator.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kClawsParts("Item_Claws", {""});

/// Rakes the nearest enemy, and the shots around it, several times in a row. At the top level every tenth round ends in
/// a frenzy.
class Item_Claws_script final : public Rouge_Item {
  static constexpr float kSlashGapSeconds = 0.2f;
  static constexpr int kHitFrame = 1;
  static constexpr float kVolume = 0.54f;
  static constexpr float kScalePerRadius = 3;
  static constexpr float kNearestMiss = 0.5f;

  static constexpr int kRoundsPerFrenzy = 10;
  static constexpr int kFrenzyPerSlash = 3;
  static constexpr int kFrenzyGapMs = 200;
  static constexpr float kFrenzyStrength = 0.75f;

  void IntervalAction() override {
    UpdateStat();
    if (item_proj <= 0) return;
    PlaySfx(Sfx::Claw, kVolume);
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    const Vec2 spot = enemy ? enemy->Position() : StaticFunc::GetRandomPos(UserPosition(), kNearestMiss, item_range);
    Slash(spot, item_range / 2, CreateDmgInfo(), false);

    if (--tmpCount > 0) {
      item_timer = interval - kSlashGapSeconds;
    } else {
      EndRound();
    }
  }

  void EndRound() {
    item_timer = 0;
    tmpCount = item_proj;
    atkCount = (atkCount + 1) % kRoundsPerFrenzy;
    if (atkCount != 0 || !IsMaxLevel()) return;
    const int slashes = kFrenzyPerSlash * item_proj;
    BusyFor(slashes * kFrenzyGapMs);
    Volley(
        slashes, kFrenzyGapMs, [this] { CreazyClaw(); }, kFrenzyGapMs);
  }

  void CreazyClaw() {
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    if (!enemy) PlaySfx(Sfx::Claw, kVolume);
    const DmgInfoPtr record = Scaled(CreateDmgInfo(), kFrenzyStrength, kFrenzyStrength);
    record->dmg_knockback = record->info_baseknock = std::trunc(record->info_baseknock);
    const Vec2 spot = enemy ? enemy->Position() : StaticFunc::GetRandomPos(UserPosition(), 0, item_range);
    Slash(spot, item_range / 3, record, true);
  }

  void Slash(Vec2 spot, float radius, const DmgInfoPtr& record, bool frenzy) {
    record->dmg_hitpoint = spot;
    Spirate_player* slash = GetComponent<Spirate_player>();
    slash->SetFlip(spot.x < UserPosition().x);
    slash->Play(spot, kScalePerRadius * radius);
    slash->AddFrameEvent(kHitFrame, {this, [=, this] {
                                       if (frenzy) return CheckEnemies2(spot, radius, record);
                                       CheckEnemies(spot, radius, record);
                                     }});
  }

  /// A slash strikes enemies and their shots alike.
  static void CheckEnemies(Vec2 spot, float radius, const DmgInfoPtr& record) {
    HitAll(EnemiesAndShotsInCircle(spot, radius), record);
  }
  /// So does a frenzied one, with the blow that it was given.
  static void CheckEnemies2(Vec2 spot, float radius, const DmgInfoPtr& record) { CheckEnemies(spot, radius, record); }

  /// The slashes left in this round, and the rounds since the last frenzy was due.
  int tmpCount = 0;
  int atkCount = 0;
};

}  // namespace

REGISTER_CLASS(Item_Claws_script);
