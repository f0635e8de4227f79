/*
 * Plays attacks that are spread over time, on nodes that are created once and then reused. Each
 * IntervalAction refreshes the stats, makes the nodes still lacking and fixes the targets or
 * places. What follows is driven in three ways: by timers stepped in OnUpadate, by delayed calls
 * that lead into tweens, or by events on animation frames. The first two items hold busy set while
 * their attack runs and clear it at its end.
 */
#include "combat/projectiles/projectile.h"
#include "core/sprite_animator.h"
#include "engine/render/trail_renderer.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kSwordSoulParts("Item_swordSoul", {"", "_proj"});
const ItemParts kSwordSoul2Parts("Item_swordSoul2", {""});
const ItemParts kSpikeBoxParts("Item_spikeBox", {""});

/// Swords rest on the player's back, then dive among the enemies, spin there and come home.
class Item_swordSoul_script final : public Rouge_Item {
  // Seconds since the burst began: the dive lasts until 0.5, the spin on the spot until 1 and the
  // way home until 2.
  static constexpr float kDiveEnds = 0.5f, kSpinEnds = 1, kBurstEnds = 2;
  static constexpr float kHitSeconds = 0.1f, kDegreesPerSecond = 2880;

  struct Sword {
    Node* node;
    Vec2 endPos = kZero;
  };

  void OnAdd() override {
    Rouge_Item::OnAdd();
    UpdateStat();
  }

  void UpdateStat() override {
    Rouge_Item::UpdateStat();
    while (Count(swords_) < std::min(item_proj, maxProjCount() + 1)) swords_.push_back({CreatPrefab(), UserPosition()});
    for (const Sword& sword : swords_) sword.node->SetScale(0.165f * item_range);
  }

  void IntervalAction() override {
    UpdateStat();
    // Returning here leaves busy unset, so the swords keep resting on the player.
    if (swords_.empty() || item_proj <= 0) return;
    const Targets enemies = EnemiesInCircle(UserPosition(), item_range, 50);
    for (int i = 0; i < Count(swords_); ++i) {
      // With no enemy in range the swords spread evenly over the circle's edge. Otherwise each
      // draws its own target, so several may pick the same enemy.
      swords_[i].endPos = enemies.empty() ? UserPosition() + StaticFunc::GetCircleDir(i, Count(swords_)) * item_range
                                          : RandomOf(enemies)->Position();
    }
    busy = true;
    atktimers = atkinetvalTimers = 0;
  }

  void OnUpadate(float deltaTime) override {
    // The base update is skipped for the whole burst and resumes on the frame after it ends.
    if (busy) return Burst(deltaTime);
    for (int i = 0; i < Count(swords_); ++i) {
      swords_[i].node->SetPosition(UserPosition());
      swords_[i].node->SetRotation(StaticFunc::Euler(StaticFunc::GetDir(20 * i + 120), 0));
    }
    Rouge_Item::OnUpadate(deltaTime);
  }

  void Burst(float deltaTime) {
    atktimers += deltaTime;
    // Hits come about every 0.1 seconds during all phases, the flight home included. The remainder
    // is kept, and a frame deals at most one round.
    if ((atkinetvalTimers += deltaTime) >= kHitSeconds) {
      atkinetvalTimers -= kHitSeconds;
      for (int i = 0; i < Count(swords_); ++i) CheckEnermies(swords_[i].node->Position());
    }
    for (const auto& [node, endPos] : swords_) {
      // The blend starts from the current position each frame, so the gap closes faster and
      // faster: at 0.25 seconds the step covers half of what is left, and at 0.5 all of it. The
      // way home works alike from second 1 on, but reads the player's position anew, so the swords
      // find a moving player.
      if (atktimers <= kDiveEnds) node->SetPosition(Lerp(node->Position(), endPos, 2 * atktimers));
      if (atktimers > kSpinEnds) node->SetPosition(Lerp(node->Position(), UserPosition(), 2 * (atktimers - kSpinEnds)));
      node->Rotate(kDegreesPerSecond * deltaTime);
    }
    busy = atktimers <= kBurstEnds;
  }

  // Runs for each sword at each hit round. At the top level it also launches a projectile in a
  // random direction, with a separate record because its damage is ranged and has its own bonuses.
  void CheckEnermies(Vec2 place) {
    HitCircle(place, item_range / 4, CreateDmgInfo(), 50);
    if (!IsMaxLevel()) return;
    const DmgInfoPtr record = CreateDmg({.dmgBouns = 3, .dmgValue = 5, .damageType = DamageType::Ranged});
    Launch(PartKey("_proj"), {.startPos = place,
                              .direction = StaticFunc::GetRandomDir(),
                              .dmginfo = record,
                              .spriteScale = 0.75f,
                              .SpriteRotateAngle = 90});
  }

  std::vector<Sword> swords_;
  float atktimers = 0, atkinetvalTimers = 0;
};
REGISTER_CLASS(Item_swordSoul_script);

/// A ring of swords forms round the player and closes. At the top level they cross to the far side.
class Item_swordSoul2_script final : public Rouge_Item {
  static constexpr int kAppearGapMs = 50, kMostSwords = 30;

  struct Thrust {
    int pauseMs;
    float windUpSeconds, strikeSeconds, reach;
  };
  // A reach of 1 ends at the centre of the ring, where the player stood when it was laid out. A
  // reach of 2 ends on the far side.
  static constexpr Thrust kPlain{100, 0.1f, 0.4f, 1}, kTopLevel{500, 0.15f, 0.6f, 2};

  void IntervalAction() override {
    UpdateStat();
    const int count = std::min({item_proj, maxProjCount() + 2, kMostSwords});
    const Thrust thrust = IsMaxLevel() ? kTopLevel : kPlain;
    // Only the end of a strike clears this, so with no swords it must not be set, or it would stay
    // set.
    busy = count > 0;
    for (int i = 0; i < count; ++i) {
      // At most one sword is added in each pass, so trs[i] exists from here on. It stays hidden
      // until its turn to appear.
      if (i == Count(trs)) trs.emplace_back(CreatPrefab())->SetActive(false);
      // Fixed for the whole attack: the ring doesn't follow the player.
      const Vec2 inward = -StaticFunc::GetCircleDir(i, count), place = UserPosition() - inward * item_range;
      After(i * kAppearGapMs, [=, sword = trs[i]] { Appear(sword, place, inward); });
      // All strike at the same moment, after the last has appeared. With 8 swords below the top
      // level the last one appears at 350 ms and the strike starts at 8 * 50 + 100 = 500 ms.
      After(count * kAppearGapMs + thrust.pauseMs, [=, this] { Strike(trs[i], inward, thrust); });
    }
  }

  static void Appear(Node* sword, Vec2 place, Vec2 inward) {
    sword->SetPosition(place);
    sword->SetRotation(StaticFunc::Euler(inward, 0));
    // Cleared after the jump and before the sword is shown, so that no trail is drawn from where
    // it last vanished.
    sword->ChildAs<TrailRenderer>(0)->Clear();
    sword->SetActive(true);
  }

  void Strike(Node* sword, Vec2 inward, const Thrust& thrust) {
    // Both ends are worked out before the tweens move the sword: one unit outward to wind up, then
    // inward through the ring.
    const Vec2 back = sword->Position() - inward, end = sword->Position() + inward * (item_range * thrust.reach);
    const auto cut = [=, this] {
      // Damage falls once, when the thrust is over, on the whole line from the wind-up point to
      // the end.
      HitAll(EnemiesOnSegment(back, end), CreateDmg());
      sword->SetActive(false);
      busy = false;
    };
    Sequence(this)
        .Append(TweenMove(sword, back, thrust.windUpSeconds).Ease(Ease::OutCubic))
        .Append(TweenMove(sword, end, thrust.strikeSeconds).Ease(Ease::InCubic))
        .Call({this, cut});
  }

  std::vector<Node*> trs;
};
REGISTER_CLASS(Item_swordSoul2_script);

/// Pairs of spiked shields appear near the player and slam together.
class Item_spikeBox_script final : public Rouge_Item {
  static constexpr int kMostPairs = 6, kHitFrame = 1, kLastFrame = 13;

  /// The left shield and the right one.
  using Pair = std::array<Spirate_player*, 2>;

  void IntervalAction() override {
    UpdateStat();
    // At least one pair slams even when item_proj is 0. std::clamp needs its upper bound to be no
    // less than 1, so maxProjCount() must not be negative. The count is kept in a field because
    // CheckEnemy needs it later, while pairs_ may hold more pairs than are in use.
    shieldcount = std::clamp(item_proj, 1, std::min(kMostPairs, maxProjCount() + 1));
    while (Count(pairs_) < shieldcount) pairs_.push_back({NewShield(), NewShield()});
    for (int i = 0; i < shieldcount; ++i) Slam(pairs_[i], 4 * item_range);
  }

  Spirate_player* NewShield() { return CreatPrefab()->Get<Spirate_player>(); }

  // The shields start half the gap to either side of a random middle and meet there. With an
  // item_range of 1.5 the gap is 6, and each travels 3 units.
  void Slam(Pair pair, float gap) {
    const Vec2 middle = StaticFunc::GetRandomPos(UserPosition(), 1, gap);
    for (const bool right : {false, true}) {
      Spirate_player* shield = pair[right];
      shield->Active(middle + (right ? kRight : kLeft) * (gap / 2), 2 * item_range);
      shield->SetFlip(right);
      shield->AddFrameEvent(kHitFrame, {this, &Item_spikeBox_script::CheckEnemy});
      TweenMoveX(shield->node, middle.x, 0.5f);
    }
    // One event is enough, as it hides both shields. The lambda holds its own copy of the pair's
    // pointers.
    pair[0]->AddFrameEvent(kLastFrame, {this, [pair] { End(pair); }});
  }

  static void End(Pair pair) {
    for (const Spirate_player* shield : pair) shield->node->SetActive(false);
  }

  /// Each shield's check covers all the pairs, so more of them also hit more often.
  void CheckEnemy() {
    const DmgInfoPtr record = CreateDmgInfo();
    for (int i = 0; i < shieldcount; ++i) {
      for (const bool right : {false, true}) {
        // Each shield pushes toward the other one. The same record is used throughout, so the
        // direction is written anew before each round of hits.
        record->dmg_knockDir = right ? kLeft : kRight;
        HitAll(EnemiesInCircle(pairs_[i][right]->node->Position(), item_range, 50), record);
      }
    }
  }

  std::vector<Pair> pairs_;
  int shieldcount = 0;
};
REGISTER_CLASS(Item_spikeBox_script);

}  // namespace
