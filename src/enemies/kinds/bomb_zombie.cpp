/*
 * Gives a walking zombie a death that may explode. The enemy class picks its states, while the
 * blast lives in the die state, which on entry either fades the body out as a dud or lights a
 * fuse. Centre and radius are fixed when the fuse is lit, so the warning circle and the later
 * explosion agree. The explosion hits the player, then nearby enemies, and announces the death
 * last.
 */
#include <array>

#include "combat/feedback/indicators.h"
#include "combat/feedback/particles.h"
#include "core/geometry/static_func.h"
#include "enemies/enemy.h"
#include "enemies/fsm/common_states.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"

namespace {

const Name kBombWalkState = "FSM_Zombine_bomb_Walking";
const Name kBombDieState = "FSM_Zombine_bomb_Die";
const PoolKey kBlastPicture{"SpritePartical/Explosion/Death_Explosion"};

/// A zombie whose bomb may go off after its death, hurting friend and foe.
class Enemy_bomb_zombie final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kBombWalkState, kNullState, kBombDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }

  Name DieState() const override { return kBombDieState; }
};
REGISTER_CLASS(Enemy_bomb_zombie);

class FSM_Zombine_bomb_Walking final : public FSM_Zombine_Walking {};
REGISTER_CLASS(FSM_Zombine_bomb_Walking);

class FSM_Zombine_bomb_Die final : public FSM_Zombine_Die {
  static constexpr int kBlastPercent = 33;
  static constexpr float kDudSeconds = 1;
  static constexpr float kRadiusPerDifficulty = 0.0625f;
  static constexpr int kWarningStyle = 1;
  static constexpr int kMostVictims = 30;
  static constexpr float kKnockBack = 3;
  /// The share of the radius within which the player is hit.
  static constexpr float kPlayerReach = 0.75f;

  void OnEnter() override { RandomInt(0, 100) < kBlastPercent ? LightFuse() : FadeAway(kDudSeconds); }

  /// The longer the fuse, the wider the blast.
  void LightFuse() {
    // The body turns invisible at once but stays in play, because the explosion still needs it as
    // the source of the damage.
    owner->spriteRenderer->color = kWhite.WithAlpha(0);
    const float fuse = RandomFloat(2.2f, 2.6f);
    const int aboveBaseline = GameMgr::Instance().GameDiffyculty - SettingMgr::kBaselineDifficulty;
    // A fuse of 2.4 at four steps above the baseline gives 2.4 * (4 * 0.0625 + 1) = 3 units.
    const float radius = fuse * (aboveBaseline * kRadiusPerDifficulty + 1);
    const Vec2 centre = owner->Position();
    Indicator* warning = StaticFunc::SpawnCircleIndicator(centre, fuse - 0.2f, radius, kWarningStyle);
    // Without a warning there is no end action to wait for, and the death would never be
    // announced, so the blast comes at once.
    if (!warning) return Explode(centre, radius);
    warning->AddOnEndAction({this, [=, this] { Explode(centre, radius); }});
  }

  void Explode(Vec2 centre, float radius) {
    // An attack of 10 deals 15 to the player and 30 to enemies.
    const int damage = Cut(owner->Attack() * 1.5f);

    const DmgInfoPtr onPlayer = NewDmgInfo(damage, false, kKnockBack, DamageType::Melee, owner, 0, 1, false, 1);
    onPlayer->ignore_avoid = onPlayer->ignore_block = true;
    EnemyCtrl::CheckPlayerHit(centre, kPlayerReach * radius, onPlayer);

    std::array<Collider*, kMostVictims> buffer;
    const DmgInfoPtr onEnemies = NewDmgInfo(2 * damage, false, kKnockBack, DamageType::Explosion, owner, 0, 1, true, 1);
    for (const Collider* found : StaticFunc::GetEnemiesAroundPoint(centre, radius, buffer)) {
      if (IHitReciver* victim = EnemyCtrl::GetHitReciver(found)) victim->OnHit(onEnemies);
    }

    ParticalCreater::CreateSprite(kBlastPicture, centre, 2 * radius);
    // This comes last, since the damage records above name the owner and read its attack.
    owner->AnnounceDeath();
  }
};
REGISTER_CLASS(FSM_Zombine_bomb_Die);

}  // namespace
