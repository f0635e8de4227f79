/*
 * Three items each keep companions in the scene, made when the item is added or gains a level, and
 * replace the usual tick with their own. The doll runs a small state machine, the slimes wander
 * while a private timer sets off their attacks together, and the burger follows the grid's
 * directions and switches its benefits with its distance to the player. The doll and the slimes
 * never hand the tick to the base class; the burger does so only while it is near.
 */
#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "core/scene/map_needs.h"
#include "core/scene/sorting_manager.h"
#include "core/sprite_animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/hub/game_manager.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kAliceDoll2Parts("Item_aliceDoll2", {""});
const ItemParts kSlimeFamilyParts("Item_slimeFamily", {"0", "1", "2", "3", "4"});
const ItemParts kHumburgerParts("Item_humburger", {""});

const MapNeeds kMapNeeds("the companions", {"SortingMgr", "GridCtrl"});

/// A doll that dashes through one enemy again and again, and then comes home to rest.
class Item_aliceDoll2_script final : public Rouge_Item {
  // Follow leads to Attack once an enemy is found. Attack repeats, one dash at a time, until the
  // target dies or the doll strays, then gives way to Return, which ends in Follow after one
  // interval.
  enum class Mode { Follow, Attack, Return };
  static constexpr float attackTime = 0.2f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    alice = CreatPrefab();
    alice->SetPosition(Home());
    UpdateStat();
  }

  Vec2 Home() const { return UserPosition() + Vec2(-1, 1); }

  // Also used to enter the current mode again: Follow restarts its wait before the next search,
  // and Attack starts its next dash.
  void Become(Mode mode) {
    curMode = mode;
    timer = 0;
    dashing_ = false;
  }

  void OnUpadate(float deltaTime) override {
    // Attack keeps its own time and sets the facing at each dash, so it must skip the shared steps
    // below.
    if (curMode == Mode::Attack) return Attack(deltaTime);
    timer += deltaTime;
    alice->Get<SpriteRenderer>()->flipX = user->spirate_Player->Flip();
    curMode == Mode::Follow ? Follow() : Return();
  }

  void Follow() {
    alice->SetPosition(Home());
    // The search runs once every 0.2 seconds, not on every tick.
    if (timer < attackTime) return;
    target = NearestEnemy(Home(), item_range);
    Become(target ? Mode::Attack : Mode::Follow);
  }

  void Attack(float deltaTime) {
    // Compares squares, so the limit is the square root of 2 times the range: about 7.07 for a
    // range of 5.
    const bool strayed = LengthSquared(alice->Position() - UserPosition()) >= 2 * item_range * item_range;
    // Tested on every tick, even in the middle of a dash. A dash cut short here deals no damage,
    // since the hit comes only at its end.
    if (target->Hp() <= 0 || strayed) return Become(Mode::Return);
    // The first tick after Become starts the dash, and later ticks only count its time.
    if (!std::exchange(dashing_, true)) return Dash();
    if ((timer += deltaTime) < attackTime) return;
    // Clears the timer and the dash flag but leaves startPos and endPos, which the hit below still
    // needs.
    Become(Mode::Attack);
    PlaySfx(Sfx::HitR, 0.5f);
    HitAll(EnemiesOnSegment(startPos, endPos), CreateDmg());
  }

  void Dash() {
    startPos = alice->Position();
    const Vec2 aim = AimAt(startPos, target);
    // Ends 1 to 2 units beyond the target, so that the segment runs through it.
    endPos = target->Position() + aim * RandomFloat(1, 2);
    alice->Get<SpriteRenderer>()->flipX = aim.x < 0;
    TweenMove(alice, endPos, attackTime);
  }

  void Return() {
    // Starts from the current position each tick with a share that grows to 1, so the doll closes
    // in on a home that moves with the player and is there when the rest ends.
    alice->SetPosition(Lerp(alice->Position(), Home(), timer / interval));
    widget.ShowCountdown(interval - timer, interval);
    if (timer < interval) return;
    widget.SetText("");
    Become(Mode::Follow);
    // This tick never reaches the base class, so the stats are refreshed here, once a cycle, after
    // the interval has been used up.
    UpdateStat();
  }

  Node* alice = nullptr;
  const Entity* target = nullptr;
  Mode curMode = Mode::Follow;
  float timer = 0;
  bool dashing_ = false;
  Vec2 startPos = kZero, endPos = kZero;
};
REGISTER_CLASS(Item_aliceDoll2_script);

/// One slime for each level wanders round the player, each with a status effect of its own.
class Item_slimeFamily_script final : public Rouge_Item {
  struct Kind {
    std::optional<BuffId> buff;
    int duration, level, chance;
    float dmgBouns;
  };
  // The order matters: the slime at index i takes row i, and its prefab is the part named i.
  // AddSlime stops at the table's size, which keeps the index in range.
  static constexpr Kind kKinds[] = {{BuffId::Buff_Slower, 150, 50, 200, 0}, {BuffId::Buff_Burning, 3, 3, 60, 0},
                                    {BuffId::Buff_Frozen, 60, 1, 20, 0},    {BuffId::Buff_Electric, 500, 1, 0, 0},
                                    {std::nullopt, 150, 1, 30, 2},          {BuffId::Buff_Puzzle, 150, 1, 20, 0}};
  static constexpr float kReach = 0.6f, kLeash = 6;
  static constexpr float kFirstSpeed = 3, kSpeedPerLevel = 0.25f;

  struct Slime {
    Node* node;
    Vec2 nextPos;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    AddModifier(ExtraStat::DebuffPower, 0.25f);
    AddSlime();
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    AddSlime();
    // Gives the new slime and the old ones the same size, including any growth too small for
    // UpdateStat to pass on.
    Resize();
  }

  Vec2 NearPlayer() const { return StaticFunc::GetRandomPos(UserPosition(), 1, 5); }

  void AddSlime() {
    if (Count(slimes_) == Count(kKinds)) return;
    Node* slime = CreatPrefab(std::to_string(slimes_.size()));
    slime->SetScale(4 * item_range);
    slime->SetPosition(NearPlayer());
    slimes_.push_back({slime, NearPlayer()});
  }

  void UpdateStat() override {
    /// Smaller changes of reach leave the slimes as they are, and shrinking never resizes them.
    constexpr float kRescaleGrowth = 0.05f;
    // Kept because the base call overwrites item_range.
    const float reach = item_range;
    Rouge_Item::UpdateStat();
    if (item_range - reach >= kRescaleGrowth) Resize();
  }

  void Resize() const {
    for (const Slime& slime : slimes_) slime.node->SetScale(4 * item_range);
  }

  /// Its own rhythm in place of the usual one: no countdown on the HUD, and an attack only once the interval is
  /// passed.
  void OnUpadate(float deltaTime) override {
    for (Slime& slime : slimes_) MoveSlime(slime, deltaTime);
    if ((timer += deltaTime) > interval) {
      // Keeps the excess: a timer of 2.05 with an interval of 2 goes on from 0.05. At most one
      // attack happens in a tick.
      timer -= interval;
      AttackEnemies();
    }
    RefreshEverySecond(deltaTime);
  }

  void MoveSlime(Slime& slime, float deltaTime) const {
    const Vec2 at = slime.node->Position();
    // Picks a new goal when the slime is 6 or more from the player, or within about 0.7 of its old
    // goal. Goals lie 1 to 5 from the player, inside the leash.
    if (Distance(at, UserPosition()) >= kLeash || LengthSquared(at - slime.nextPos) <= 0.5f)
      slime.nextPos = NearPlayer();
    const Vec2 way = Normalized(slime.nextPos - at);
    slime.node->Move(way * ((kFirstSpeed + kSpeedPerLevel * item_levelup()) * deltaTime));
    slime.node->Get<SpriteRenderer>()->flipX = way.x < 0;
  }

  void AttackEnemies() {
    for (int i = 0; i < Count(slimes_); ++i) {
      const Kind& kind = kKinds[i];
      const DmgInfoPtr record = CreateDmgInfo({.dmgBouns = kind.dmgBouns});
      record->dmg_tag = DamageType::Minion;
      record->dmg_hitpoint = slimes_[i].node->Position();
      // Every slime rolls, the one with nothing to give as well.
      const bool afflicts = CheckDebuff(kind.chance);
      for (Entity* enemy : EnemiesInCircle(record->dmg_hitpoint, kReach, 50)) {
        // Needs a hit that counts, a won roll and an effect to give; the slime without one brings
        // extra damage instead.
        if (Hit(enemy, record) && afflicts && kind.buff) enemy->AddBuff(this, *kind.buff, kind.duration, kind.level);
      }
    }
  }

  std::vector<Slime> slimes_;
  /// Seconds toward the next attack.
  float timer = 0;
};
REGISTER_CLASS(Item_slimeFamily_script);

/// A burger that waddles after the player, and heals while the two are close.
class Item_humburger_script final : public Rouge_Item {
  static constexpr int kRegeneration = 2;
  static constexpr float kHealShare = 0.04f, kScale = 2.5f;
  static constexpr float kFirstSpeed = 2, kSpeedPerLevel = 0.5f, kStopsWithin = 1;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    burger = GetComponent<Spirate_player>();
    burger->Active(UserPosition(), kScale);
    SortingMgr::Instance()->AddTransform(burger->node, 0);
    AddModifier(ExtraStat::RecoverHpBouns, 0.2f);
    AddModifier(ExtraStat::AutoRecoverSpeed, 0.2f);
    // Since active starts false, this counts as a change: it refreshes the stats, lends the
    // regeneration and shows the near look.
    SetNear(true);
  }

  void IntervalAction() override { player->HealHp(kHealShare, this); }

  // Near the player the usual tick runs and heals. Farther off the countdown goes on to zero, but
  // this branch never calls IntervalAction, so a heal that falls due waits until the two are close
  // again.
  void OnUpadate(float deltaTime) override {
    const float distance = Distance(burger->node->Position(), UserPosition());
    SetNear(distance <= item_range);
    if (active) {
      Rouge_Item::OnUpadate(deltaTime);
    } else if (item_timer > 0) {
      item_timer -= deltaTime;
      widget.ShowCountdown(interval - item_timer, interval);
    }
    // Within 1 unit it stands still, but only while it counts as near.
    if (active && distance < kStopsWithin) return SetMoving(false);
    Walk(deltaTime);
  }

  void SetNear(bool near) {
    // Called on every tick, so only a real change may pass. Otherwise the regeneration would be
    // added or taken again each time.
    if (std::exchange(active, near) == near) return;
    if (near) UpdateStat();
    burger->node->Child(0)->SetActive(near);
    burger->node->Child(1)->SetActive(!near);
    // What coming near adds, leaving takes away, so the amounts cancel out.
    user->m_baseStat->ChangeTempStatValue(StatName::stat_life_regeneration, near ? kRegeneration : -kRegeneration);
  }

  void Walk(float deltaTime) {
    const Grid* cell = GridCtrl::Instance()->GetGrid(burger->node->Position());
    // Off the grid there is no direction to follow, and the burger stays where it is.
    if (!cell) return;
    // While near, it leaves a blocked cell by a jump to the last walkable position, which uses up
    // this tick's step. While far, it walks straight across.
    if (active && !cell->Walkable()) return burger->node->SetPosition(GameMgr::Instance().LastWalkablePos);
    SetMoving(true);
    // The cell supplies the way, so the burger follows the grid's directions and not a straight
    // line to the player.
    burger->node->Move(cell->direction * ((kFirstSpeed + kSpeedPerLevel * item_levelup()) * deltaTime));
    burger->SetFlip(cell->direction.x < 0);
  }

  void SetMoving(bool value) {
    // Walk asks for this on every tick, but the animation tag changes only when the state does.
    if (std::exchange(moving, value) != value) burger->ChangeTag(value ? SpriteType::Run : SpriteType::Idle);
  }

  Spirate_player* burger = nullptr;
  bool active = false;
  bool moving = false;
};
REGISTER_CLASS(Item_humburger_script);

}  // namespace
