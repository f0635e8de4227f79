/*
 * Drives spears that are prefabs attached to their owner. Two of them play a thrust as a tween
 * sequence, whose callbacks strike or throw shards and finally mark the end. The frozen spear also
 * hits on a short period while it moves, so its mode decides what an update does. Along a thrust,
 * both note where the spear last struck and take the line of the next hit from there. The lance
 * has no sequence: it points where its owner moves, and the base update times its blows.
 */
#include "combat/projectiles/projectile.h"
#include "core/input/input_manager.h"
#include "core/loop/period.h"
#include "engine/tween/tween.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kThunderSpearParts("Item_thunderSpear", {""});
const ItemParts kFrozenSpearParts("Item_frozenSpear", {"", "_proj"});
const ItemParts kCristmasSpearParts("Item_cristmasSpear", {""});

/// Spears are drawn pointing up, and lean to the right at rest.
constexpr float kRestRotation = -45;
float Pointing(Vec2 dir) { return StaticFunc::Euler(dir, 0); }

/// Thrusts out and back, hitting on both ways, and the electrified harder. At the top level lightning strikes its tip.
class Item_thunderSpear_script final : public Rouge_Item {
  static constexpr Vec2 kRest{-0.3f, 0};
  static constexpr float kTurnSeconds = 0.15f;
  static constexpr float kThrustSeconds = 0.2f;
  static constexpr float kChargedBonus = 0.5f;
  static constexpr float kBoltBonus = -0.5f;
  static constexpr float kBoltRadius = 0.33f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    darkSpear = AttachPrefab(kRest);
    darkSpear->SetRotation(kRestRotation);
  }

  void IntervalAction() override {
    PlaySfx(Sfx::Swing, 0.5f);
    UpdateStat();
    atkDir = AutoDir(darkSpear->Position(), item_range);
    // The first ray starts here, so this has to be set before the sequence reaches ReachOut.
    lastEnd_ = UserPosition() + kRest;
    busy = true;
    // The whole sequence lasts 0.7 seconds, 0.15 + 0.2 + 0.2 + 0.15, and its last call clears
    // busy.
    Sequence(this)
        .Append(TweenRotate(darkSpear, Pointing(atkDir), kTurnSeconds))
        .Append(TweenLocalMove(darkSpear, atkDir * item_range, kThrustSeconds))
        .Call({this, &Item_thunderSpear_script::ReachOut})
        .Append(TweenLocalMove(darkSpear, kRest, kThrustSeconds))
        .Call({this, &Item_thunderSpear_script::CheckEnemies})
        .Append(TweenRotate(darkSpear, kRestRotation, kTurnSeconds))
        .Call({this, [this] { busy = false; }});
  }

  // Called at full reach, between the two moves, so the bolt falls where the tip is farthest out.
  void ReachOut() {
    CheckEnemies();
    if (IsMaxLevel()) CreateThunderAtk(darkSpear->Position(), kBoltBonus, kBoltRadius);
  }

  /// Hits along the way that it has just come.
  void CheckEnemies() {
    // Storing the current end as the next start chains the calls. With the owner still at the
    // origin at scale 1, aiming right with range 4, the first ray runs from -0.3 to 4 and the
    // second from 4 back to -0.3, so one enemy can be hit twice.
    const Vec2 from = std::exchange(lastEnd_, darkSpear->Position());
    // Both records are made once for the pass, and the state of each enemy picks between them.
    const DmgInfoPtr normal = CreateDmg();
    normal->dmg_knockDir = atkDir;
    const DmgInfoPtr charged = CreateDmg({.dmgBouns = kChargedBonus});
    for (Entity* enemy : EnemiesOnRay(from, Normalized(lastEnd_ - from), Distance(from, lastEnd_))) {
      Hit(enemy, enemy->IsElectric() ? charged : normal);
    }
  }

  Node* darkSpear = nullptr;
  Vec2 atkDir = kZero;
  Vec2 lastEnd_ = kZero;
};

/// Hits all through its thrust, which quickens with haste, and throws shards; both may freeze. At the top level it
/// whirls round its owner after every tenth thrust.
class Item_frozenSpear_script final : public Rouge_Item {
  enum class Mode { Resting, Thrusting, Whirling };

  static constexpr float kScale = 2;
  static constexpr float kTrailHitSeconds = 0.1f;
  // In thousandths.
  static constexpr int kHitFreezeChance = 50;
  static constexpr int kShardFreezeChance = 100;
  static constexpr int kFreezeSteps = 180;

  static constexpr float kShardSpeed = 15;
  static constexpr float kLaneGap = 0.2f;
  /// How far ahead of the spear the shards meet.
  static constexpr float kFocus = 4;

  static constexpr int kThrustsPerWhirl = 10;
  static constexpr float kSwingOutSeconds = 0.5f;
  static constexpr float kWhirlSeconds = 3;
  static constexpr float kWhirlHitSeconds = 0.08f;
  // Degrees a second.
  static constexpr float kOrbitSpeed = 360;
  static constexpr float kSpinSpeed = 720;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    darkSpear = AttachPrefab(GetOrignalPos(), RestScale());
    darkSpear->SetRotation(kRestRotation);
  }

  // Dividing by the sprite scale cancels the scaling that the attached spear gets from its owner.
  // A collider radius of 0.5 at sprite scale 2 gives a local 0.25, which is 0.5 in the world.
  Vec2 GetOrignalPos() const { return kRight * (user->ColliderRadius() / user->SpriteScale()); }
  float RestScale() const { return kScale / user->SpriteScale(); }
  float Length() const { return item_range * user->ActualSize(); }

  // All three modes count on item_timer: at rest for the interval, in a thrust for the trail hits,
  // in a whirl for the circle hits. The base update runs only at rest, so no new thrust starts
  // during the other two.
  void OnUpadate(float deltaTime) override {
    if (mode_ == Mode::Resting) return Rouge_Item::OnUpadate(deltaTime);
    if (mode_ == Mode::Whirling) return Whirl(deltaTime);
    if (PeriodPassed(item_timer, deltaTime, kTrailHitSeconds)) Attack0();
  }

  void IntervalAction() override {
    UpdateStat();
    PlaySfx(Sfx::Swing, 0.5f);
    lastPos = darkSpear->Position();
    atkDir = AutoDir(lastPos, item_range);
    mode_ = Mode::Thrusting;
    // The floor of 0.1 keeps the division below positive even under a heavy slow.
    const float haste = std::max(user->AttackSpeed() + 1 + item_levelup() * 0.125f, 0.1f);
    // Haste 1 gives a step of 0.25 seconds, and the thrust takes seven steps, 1.75 seconds. From
    // haste 5 upwards the step stays at 0.05.
    const float step = std::max(0.25f / haste, 0.05f);
    const Vec2 reach = atkDir * (item_range / user->SpriteScale());
    // The spear turns, draws back a fifth of its reach, thrusts, returns and leans back to rest.
    // The shards leave at 2.2 steps, a tenth of the way into the outward move, which spans steps 2
    // to 4.
    Sequence(this)
        .Append(TweenRotate(darkSpear, Pointing(atkDir), step))
        .Append(TweenLocalMove(darkSpear, -reach / 5.f, step))
        .Append(TweenLocalMove(darkSpear, reach, 2 * step))
        .Append(TweenLocalMove(darkSpear, GetOrignalPos(), 2 * step))
        .Append(TweenRotate(darkSpear, kRestRotation, step))
        .Call({this, &Item_frozenSpear_script::EndThrust})
        .CallAt(2.2f * step, {this, &Item_frozenSpear_script::CreatProj});
  }

  /// Hits along the trail of the thrust.
  void Attack0() {
    // The heading comes from the real movement and not from atkDir, so it also fits the draw back,
    // the return and an owner on the move.
    const Vec2 heading = Normalized(darkSpear->Position() - lastPos);
    lastPos = darkSpear->Position();
    // The ray is centred on the spear: it starts half a length behind and runs one full length.
    Chill(EnemiesOnRay(lastPos - heading * (Length() / 2), heading, Length(), Targets::kCapacity));
  }

  void Chill(const Targets& enemies) {
    // One roll covers the whole batch, so either all enemies for which Hit returns true are
    // frozen, or none.
    const bool freezes = CheckDebuff(kHitFreezeChance);
    const DmgInfoPtr record = CreateDmgInfo();
    record->dmg_hitpoint = darkSpear->Position();
    for (Entity* enemy : enemies) {
      if (Hit(enemy, record) && freezes) enemy->AddBuff(this, BuffId::Buff_Frozen, kFreezeSteps, 1);
    }
  }

  void CreatProj() {
    const bool freezes = CheckDebuff(kShardFreezeChance);
    const Vec2 spear = darkSpear->Position();
    const DmgInfoPtr record = dmgInfo ? dmgInfo : CreateDmgInfo();
    for (int i = 0; i < item_proj; ++i) {
      // The lanes start one unit behind the spear and aim at a common point four units ahead of
      // it, so the shards converge.
      const Vec2 start = StaticFunc::GetParallelPos(spear - atkDir, atkDir, i, item_proj, kLaneGap);
      ThrowShard(start, Normalized(spear + kFocus * atkDir - start), record, freezes);
    }
  }

  void ThrowShard(Vec2 start, Vec2 dir, const DmgInfoPtr& record, bool freezes) {
    Projectile* shard = Launch(
        PartKey("_proj"),
        Flight{.start = start, .direction = dir, .dmg = record, .pierce = user->ProjPrecing(), .speed = kShardSpeed});
    // The freeze is attached to the shard itself, because the roll was made at the throw and the
    // hit comes later.
    if (freezes) shard->OnHitAction.Add({this, [this](const DmgInfoPtr& hit) { ApplyFrozen(hit); }});
  }

  void EndThrust() {
    mode_ = Mode::Resting;
    // Thrusts count at lower levels too. If the top level is reached with the count at 7, the
    // whirl follows the third thrust from then.
    attackCount = (attackCount + 1) % kThrustsPerWhirl;
    if (attackCount != 0 || !IsMaxLevel()) return;
    SwingTo(kRight * item_range, RestScale() * item_range / 2).Then({this, [this] { mode_ = Mode::Whirling; }});
  }

  Tween SwingTo(Vec2 place, float scale) {
    // The timer starts half a second below zero, so the next thrust or whirl hit cannot come
    // before the spear has arrived.
    item_timer = -kSwingOutSeconds;
    TweenScale(darkSpear, scale, kSwingOutSeconds);
    return TweenLocalMove(darkSpear, place, kSwingOutSeconds);
  }

  void Whirl(float deltaTime) {
    rotateTimer += deltaTime;
    // The place is worked out from the elapsed time and the owner's current position, so it
    // follows the owner and gathers no drift. Three seconds at 360 degrees make three orbits,
    // while the spear spins six times.
    darkSpear->SetPosition(UserPosition() + DirectionOf(-kOrbitSpeed * rotateTimer) * item_range);
    darkSpear->Rotate(kSpinSpeed * deltaTime);
    if (PeriodPassed(item_timer, deltaTime, kWhirlHitSeconds)) {
      Chill(EnemiesInCircle(darkSpear->Position(), Length() / 2));
      CreateProjRandom();
    }
    if (rotateTimer < kWhirlSeconds) return;
    // Cleared so that the next whirl starts at angle zero and lasts its full time.
    rotateTimer = 0;
    mode_ = Mode::Resting;
    SwingTo(GetOrignalPos(), RestScale());
    TweenRotate(darkSpear, kRestRotation, kSwingOutSeconds);
  }

  void CreateProjRandom() {
    const bool freezes = CheckDebuff(kShardFreezeChance);
    for (int i = 0; i < item_proj; ++i) {
      const Vec2 dir = StaticFunc::GetRandomDir();
      // Each shard gets a record of its own, but the freeze roll above is shared by the whole
      // burst.
      ThrowShard(darkSpear->Position() + dir * (item_range / 2), dir, WhirlShardRecord(), freezes);
    }
  }

  DmgInfoPtr WhirlShardRecord() {
    const DmgInfoPtr record = CreateDmg();
    record->info_baseDmg = GetDmg(record->info_baseCrit);
    record->info_baseknock = item_kncokback / 2;
    // The info_ fields are changed before the reset, and dmg_dmg is read after it, so the line
    // below builds on the new damage. A dmg_dmg of 12 gives a dmg_baseDmg of 60.
    record->ResetDmgInfo();
    record->dmg_baseDmg = 5 * record->dmg_dmg;
    record->dmg_tag = DamageType::Ranged;
    return record;
  }

  Node* darkSpear = nullptr;
  Mode mode_ = Mode::Resting;
  Vec2 atkDir = kZero;
  /// Where it was at its last hit along the trail.
  Vec2 lastPos = kZero;
  int attackCount = 0;
  float rotateTimer = 0;
};

/// A lance that strikes only while its owner moves, and the harder the faster.
class Item_cristmasSpear_script final : public Rouge_Item {
  static constexpr float kDrawnLength = 1.5f;
  static constexpr float kLead = 0.5f;
  static constexpr float kUsualSpeed = 5;
  // The share of its damage that each unit of speed adds.
  static constexpr float kSpeedBonus = 0.6f;
  static constexpr float kTopSpeedBonus = 1;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    spear = AttachPrefab();
    UpdateStat();
  }

  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    spear->SetScale(item_range / kDrawnLength);
  }

  void OnUpadate(float deltaTime) override {
    const bool wasMoving = std::exchange(isMoving, InputMgr::Instance()->IsInputDir());
    // While the owner stands still the base update is skipped, so the interval timer pauses and
    // resumes with the next step. The scale is set to zero once, on the frame of stopping.
    if (!isMoving) {
      if (wasMoving) spear->SetScale(0.f);
      return;
    }
    dir = MoveDir();
    spear->SetLocalPosition(dir * kLead);
    spear->SetLocalRotation(Pointing(dir));
    Rouge_Item::OnUpadate(deltaTime);
  }

  void IntervalAction() override {
    const Vec2 half = dir * (item_range * user->ActualSize() / 2);
    // Speed 5 gives a bonus of 1, and speed 6 gives 1.6, or 2 at the top level. Below 5 it shrinks
    // and can turn negative: speed 3 at the top level gives -1.
    const float bonus = 1 + (user->MoveSpeed() - kUsualSpeed) * (IsMaxLevel() ? kTopSpeedBonus : kSpeedBonus);
    HitLine(spear->Position() - half, spear->Position() + half, CreateDmg({.dmgBouns = bonus}));
  }

  Node* spear = nullptr;
  bool isMoving = false;
  Vec2 dir = kZero;
};

}  // namespace

REGISTER_CLASS(Item_thunderSpear_script);
REGISTER_CLASS(Item_frozenSpear_script);
REGISTER_CLASS(Item_cristmasSpear_script);
