// The ogre's skills that mark a place and then strike it.

#include "combat/feedback/indicators.h"
#include "core/scene/map_needs.h"
#include "enemies/bosses/ogre/ogre_skill.h"
#include "player/character/player.h"

namespace {

const MapNeeds kMapNeeds("the second boss", {"GridCtrl", "EnemyCtrl"});

/// Unseen, it hunts the player with a circle, and then comes down on it.
class FSM_Boss_Rapper_Skill1 final : public OgreSkill {
  struct Slam {
    /// Until it shows itself. The circle stops half a second before that, and ends half a second after.
    float seconds;
    // `squaredReach` is the square of the distance that is hit: 4 reaches 2 units, 9 reaches 3.
    float circleScale, squaredReach, knockBack, armorRate;
  };
  static constexpr Slam kCalmSlams[] = {{2.5f, 4, 4, 2, 0.34f}, {2, 5, 5, 2.5f, 0.34f}};
  static constexpr Slam kEnragedSlams[] = {{1.5f, 6, 7, 3.5f, 0.34f}, {1, 7, 8, 4, 0.34f}, {0.5f, 8, 9, 4.5f, 0.25f}};
  static constexpr float kBeat = 0.5f;
  static constexpr int kSlamFrame = 4;

  void OnEnter() override {
    dmg = Cut(owner->Damage * (Enraged() ? 1.5f : 1));
    // Chosen once per use, so losing health midway does not change the series. The span views
    // static arrays, so it stays valid between the callbacks.
    slams_ = Enraged() ? std::span<const Slam>(kEnragedSlams) : std::span<const Slam>(kCalmSlams);
    CreateCircle();
  }

  // Starts one slam and needs `slams_` to hold at least one. For 2.5 seconds, the circle follows
  // the player until 2.0, the ogre reappears at 2.5, and the circle ends at 3.0 and calls
  // `RaiseMallets`.
  void CreateCircle() {
    const Slam& slam = slams_.front();
    SetHidden(true);
    TweenFade(owner->spriteRenderer, 0, kBeat);
    fade = true;
    timer = slam.seconds;
    circle = StaticFunc::SpawnCircleIndicator(PlayerPosition(), slam.seconds + kBeat, slam.circleScale);
    if (const Rouge_Player* player = GameMgr::Instance().player)
      circle->FollowTransform(player->node, slam.seconds - kBeat);
    circle->AddOnEndAction({this, &FSM_Boss_Rapper_Skill1::RaiseMallets});
  }

  void OnUpdate(float deltaTime) override {
    // `fade` is tested first, so the timer runs only while the ogre is hidden, and the
    // reappearance happens once per slam.
    if (!fade || (timer -= deltaTime) > 0) return;
    fade = false;
    SetHidden(false);
    // The circle has stopped following by now, so this is also where the blow will land.
    owner->node->SetPosition(circle->node->Position());
    TweenFade(owner->spriteRenderer, 1, kBeat);
  }

  void RaiseMallets() {
    Show(SpriteType::Attack);
    // `AddFrameEvent` holds the frame to the current sequence, so `Show` has to come first. The
    // centre is copied now, which frees the strike from what becomes of the circle.
    owner->spirate_Player->AddFrameEvent(kSlamFrame,
                                         {this, [this, center = circle->node->Position()] { Strike(center); }});
  }

  void Strike(Vec2 center) {
    const Slam& slam = slams_.front();
    const float reach = std::sqrt(slam.squaredReach);
    const DmgInfoPtr blow =
        NewDmgInfo(dmg, false, slam.knockBack, DamageType::Melee, owner, slam.armorRate, 1, false, 1);
    blow->dmg_knockDir = StaticFunc::GetRandomDir();
    EnemyCtrl::CheckPlayerHit(center, reach, blow);
    // Drops the slam just struck; what remains decides between another circle and the end of the
    // skill.
    slams_ = slams_.subspan(1);
    // The qualified call goes straight to the base's rest, past any override of `EndSkill`.
    slams_.empty() ? BossSkill::EndSkill() : CreateCircle();
  }

  /// Those still to come.
  std::span<const Slam> slams_;
  circleIndicator* circle = nullptr;
  float timer = 0;
  bool fade = false;
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill1);

/// Meteors fall where the player stands, and go off a moment after they land.
class FSM_Boss_Rapper_Skill2 final : public OgreSkill {
  static constexpr int kOpeningMs = 600;
  static constexpr float kFallSeconds = 0.5f, kHeight = 7, kReach = 1;

  void OnEnter() override {
    dmg = Blow(0.5f, 0.75f);
    Vanish(0.25f, 0.25f, MapCenter).Call({this, &FSM_Boss_Rapper_Skill2::Roar});
    // Rage is read on entry, like `dmg`, so the count, the gap and the damage of one rain agree
    // even if health falls during the opening.
    After(kOpeningMs, [this, enraged = Enraged()] { Rain(enraged); });
  }

  void Rain(bool enraged) {
    Roar();
    const int count = enraged ? RandomInt(18, 22) : RandomInt(12, 17);
    const int gapMs = enraged ? 250 : 300;
    // All drops are scheduled at once. Twelve calm ones start from 0 to 3300 ms and the skill ends
    // at 3600, while the last meteor goes off about a second after its start, so it bursts during
    // the rest that follows.
    for (int k = 0; k < count; ++k) {
      After(k * gapMs, [=, this] {
        CreateProj();
        // Only an enraged beat enters this loop, which makes three meteors in place of one.
        for (int extra = 0; enraged && extra < 2; ++extra) CreateProj2();
      });
    }
    EndAfter(count * gapMs);
  }

  void CreateProj() {
    // The player's position is read when the drop begins, so moving away during the fall avoids
    // it.
    Drop(PlayerPosition(), NewDmgInfo(dmg, false, 1, DamageType::Ranged, owner, 0.5f, 0.5f, false, 1));
  }

  void CreateProj2() {
    const DmgInfoPtr hit = NewDmgInfo(dmg, false, 1.5f, DamageType::Ranged, owner, 0.25f, 0.25f, false, 1);
    hit->dmg_knockDir = StaticFunc::GetRandomDir();
    Drop(PlayerPosition() + StaticFunc::GetRandomDir(), hit);
  }

  void Drop(Vec2 target, const DmgInfoPtr& hit) {
    static const Name kMeteor = "Enemy/Boss_Rapper/Boss_proj_rapper";
    StaticFunc::SpawnCircleIndicator(target, kFallSeconds, 1);
    Node* meteor = ObjectPool::Instance().GetGameObject(kMeteor);
    // Placed before it is activated, so that it does not show at the spot of its last use.
    meteor->SetPosition(target + kUp * kHeight);
    meteor->SetActive(true);
    // Runs long after `Drop` has returned, so it copies the target, the meteor and the damage
    // pointer; capturing by reference would leave them dangling.
    const auto burst = [=] {
      EnemyCtrl::CheckPlayerHit(target, kReach, hit);
      ObjectPool::Instance().CollectObject(meteor);
    };
    // The steps follow one another: half a second of fall, for which the circle also lasts, then
    // half a second of spin, then the burst.
    Sequence(this)
        .Append(TweenMove(meteor, target, kFallSeconds))
        .Append(TweenSpin(meteor, 360, 0.5f))
        .Call({this, burst});
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill2);

/// Calls up a circle of ghosts, which leave no reward, round the middle of the map.
class FSM_Boss_Rapper_Skill6 final : public OgreSkill {
  static constexpr int kLengthMs = 5000;
  static constexpr float kRadius = 2;

  void OnEnter() override {
    Vanish(0.2f, 0.2f, MapCenter);
    Roar();
    const int ghosts = Enraged() ? 18 : 9;
    for (int k = 0; k < ghosts; ++k) {
      const Vec2 place = MapCenter() + StaticFunc::GetCircleDir(k, ghosts) * kRadius;
      // Calm, the ninth ghost comes at 0.5 + 0.5 * 8 = 4.5 s, within the skill. Enraged, the
      // eighteenth comes at 0.3 + 0.33 * 17 = 5.91 s, so the last three appear after the skill has
      // ended.
      const float seconds = Enraged() ? 0.3f + 0.33f * k : 0.5f + 0.5f * k;
      StaticFunc::SpawnCircleIndicator(place, seconds, 1)->AddOnEndAction({this, [place] { Summon(place); }});
    }
    EndAfter(kLengthMs);
  }

  static void Summon(Vec2 place) {
    Rouge_Enemy* ghost = EnemyCtrl::Instance()->SpawnEnemy("Enemy_ghost1", place, GameMgr::Instance().Level);
    // The spawn may yield null, and then there is nothing to mark.
    if (ghost) ghost->IsVoid = true;
  }
};
REGISTER_CLASS(FSM_Boss_Rapper_Skill6);

}  // namespace
