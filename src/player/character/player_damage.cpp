/*
 * Turns touches and shots into damage. The two checks, run in the physics step, pack an enemy's
 * values into a DmgInfo and pass it to OnHit, which tests immunity, dodge and reduction in that
 * order before it takes health. The outcome decides which event is raised and how long the immune
 * window lasts. Immunity is a sum, not a flag: whoever raises it must later lower it by the same
 * amount, so that windows, dashes and skills can overlap.
 */
#include "core/audio/audio_manager.h"
#include "core/geometry/layer_queries.h"
#include "core/loop/timers.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/format.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/hub/game_manager.h"
#include "game/hud/player_info.h"
#include "game/records/settings.h"
#include "player/character/player.h"

namespace {

/// Shots must come a little closer than bodies.
constexpr float kShotReach = 0.95f;
// Weaker pushes, in either direction, are dropped.
constexpr float kLeastKnockBack = 0.1f;

// The window after a hit, as a share of the run's `InummeTime`.
constexpr float kWindowAfterHurt = 0.25f;
constexpr float kWindowOtherwise = 0.34f;
// Two levels above the baseline add 0.15 to the hit's ignore rate, which leaves 0.85 of the
// window.
constexpr float kWindowLostPerDifficulty = 0.075f;
constexpr float kWindowAfterRescue = 1;

constexpr Color kHurtTint{1, 0, 0, 1};
constexpr Color kInvulnerableMark{1, 0.92156863f, 0.015686275f, 1};

int Difficulty() { return GameMgr::Instance().GameDiffyculty; }
int AboveBaseline() { return Difficulty() - SettingMgr::kBaselineDifficulty; }
float Modifier(ExtraStat stat) { return EnemyCtrl::Instance()->GetSpecialValue(stat); }

/// What touching `source` at that place does.
DmgInfoPtr TouchOf(IHitbrodercaster& source, float knockback, Vec2 place) {
  const DmgInfoPtr info = NewDmgInfo(source.Damage, false, knockback, DamageType::Melee, &source,
                                     source.IgnoreArmorRate, source.IgnoreImmuneRate, false, 1);
  info->ignore_avoid = source.IgnoreAvoid;
  info->ignore_block = source.IgnoreBlock;
  info->dmg_hitpoint = place;
  return info;
}

}  // namespace

// The query yields one collider, so at most one body hurts the player in a step.
void Rouge_Player::CheckContact() {
  const Collider* body = StaticFunc::GetEnemyAroundPoint(Position(), ColliderRadius());
  IHitbrodercaster* enemy = body ? body->node->Get<IHitbrodercaster>() : nullptr;
  if (!enemy || !enemy->OpenColliderDamage() || (IsImmune() && enemy->IgnoreImmuneRate < 1)) return;
  OnHit(TouchOf(*enemy, enemy->KnockBack, body->node->Position()));
}

void Rouge_Player::CheckEnemyShot() {
  const Collider* body = StaticFunc::GetEnemyProj(Position(), kShotReach * ColliderRadius());
  Entity* shot = body ? body->node->Get<Entity>() : nullptr;
  if (!shot || (IsImmune() && shot->IgnoreImmuneRate <= 1)) return;
  // Filled in before Die(), while the shot's damage and position can still be read. The shot is
  // used up even if OnHit then refuses the hit.
  const DmgInfoPtr info = TouchOf(*shot, shot->KncokBack, shot->Position());
  if (shot->DieWhenHit) shot->Die();
  OnHit(info);
}

bool Rouge_Player::OnHit(const DmgInfoPtr& info) {
  // A count from 1 to 99 still lets through hits whose ignore rate is at least 1; from 100 on
  // nothing passes.
  if (die || inummCount >= kInvulnerable || (inummCount > 0 && info->ignore_inummeRate < 1)) return false;
  block = false;
  DmgReduceRate = "（x1）";
  // Raised after the test above, so difficulty shortens the coming window but does not help this
  // hit through the present one. It is written into `info`, where listeners see it.
  info->ignore_inummeRate += std::max(0, AboveBaseline()) * kWindowLostPerDifficulty;
  // A rate above 1 makes this negative, and then PlayHurtAnim opens no window. With a rate of 0.15
  // and InummeTime 1 it is 0.85, of which a normal hit gets a quarter, about 0.21 seconds.
  const float window = (1 - info->ignore_inummeRate) * Modifier(ExtraStat::InummeTime);

  // Special damage cannot be dodged, blocked or reduced, and does not count as being hurt.
  const bool special = info->dmg_tag == DamageType::Special;
  if (!special) {
    if (!info->ignore_avoid && CheckAvoid()) return Shrug(EntityEvents::Dodged, info, window);
    // Also sets `block` and DmgReduceRate, which are read again when the loss is shown.
    const int reduced = ReduceDmg(*info);
    if (reduced <= 0) return Shrug(EntityEvents::DamageIgnored, info, window);
    info->dmg_dmg = reduced;
  }
  eventManager.TriggerEvent(EntityEvents::AboutToBeHurt, info);
  // Asked again because listeners of AboutToBeHurt may have changed the damage.
  if (info->dmg_dmg <= 0) return Shrug(EntityEvents::DamageIgnored, info, window);

  AddHp(-info->dmg_dmg);
  if (block) eventManager.TriggerEvent(EntityEvents::Blocked, info);
  if (Hp() <= 0) return FaceDeath(info);
  if (!special) {
    Raise(Events::PlayerHurt);
    eventManager.TriggerEvent(EntityEvents::Hurt, info);
  }
  KnockBy(*info);
  PlayHurtAnim(window * (special ? kWindowOtherwise : kWindowAfterHurt));
  return true;
}

bool Rouge_Player::Shrug(const EntityEvents::HitEvent& how, const DmgInfoPtr& info, float window) {
  eventManager.TriggerEvent(how, info);
  PlayHurtAnim(window * kWindowOtherwise);
  return false;
}

bool Rouge_Player::FaceDeath(const DmgInfoPtr& info) {
  Raise(Events::PlayerAboutToDie);
  eventManager.TriggerEvent(EntityEvents::AboutToDie, info);
  // Listeners of the two events above have had their chance to restore health; what is left now
  // decides.
  if (Hp() <= 0) {
    Raise(Events::GameLost);
  } else {
    eventManager.TriggerEvent(EntityEvents::DeathIgnored, info);
    // Passed on without InummeTime, so a rescue gives a full second whatever the run's modifiers
    // are.
    PlayHurtAnim(kWindowAfterRescue);
  }
  return false;
}

void Rouge_Player::KnockBy(const DmgInfo& info) {
  // A negative strength passes when it is large enough, and pulls the player toward the hit
  // instead of away.
  if (std::abs(info.dmg_knockback) < kLeastKnockBack) return;
  const Vec2 away = Normalized(Position() - info.dmg_hitpoint);
  OnKnock(info.dmg_knockback, info.dmg_knockDir != kZero ? info.dmg_knockDir : away);
}

void Rouge_Player::PlayHurtAnim(float ignoreTime) {
  constexpr float kShortestWindow = 0.02f;
  constexpr float kShortestShake = 0.15f;
  constexpr int kLongestWindowMs = 1020;

  // A window is capped at one second before it is scaled: 0.25 becomes 255 ms, while both 1 and 3
  // become 1020 ms. The sound below plays even when the window is too short to open.
  if (ignoreTime >= kShortestWindow) {
    AddImmuneCount(1);
    spriteRenderer->color = kHurtTint;
    const auto close = [this] {
      AddImmuneCount(-1);
      spriteRenderer->color = kWhite;
    };
    After(Cut(std::min(ignoreTime, 1.f) * kLongestWindowMs), {this, close});
  }
  PlaySfx(Sfx::TakeDamage, 0.8f);
  PlayerInfoMgr* hud = PlayerInfoMgr::Instance();
  if (hud && ignoreTime >= kShortestShake) hud->ShakePlayerAvator(ignoreTime);
}

void Rouge_Player::AddImmuneCount(int amount) {
  inummCount += amount;
  if (ImmuneImg) ImmuneImg->color = inummCount >= kInvulnerable ? kInvulnerableMark : inummCount > 0 ? kWhite : kClear;
}

// Overlapping calls add up: two give 200, and when the first ends the remaining 100 still keeps
// hits out.
void Rouge_Player::MakeInvulnerable(int milliseconds) {
  AddImmuneCount(kInvulnerable);
  After(milliseconds, {this, [this] { AddImmuneCount(-kInvulnerable); }});
}

void Rouge_Player::SetHp(int value) {
  if (value >= 0 || inummCount < kInvulnerable) Entity::SetHp(value);
}

bool Rouge_Player::CheckAvoid() const {
  constexpr int kMostDodge = 80;
  constexpr int kLostPerDifficulty = 5;
  // Above the baseline the loss is taken from the whole difficulty, not from the excess. If 4 lies
  // above the baseline, the ceiling is 80 - 20 = 60, however high the dodge stats are.
  const int ceiling = kMostDodge - (AboveBaseline() > 0 ? kLostPerDifficulty * Difficulty() : 0);
  const int chance = std::min({Stat(StatName::stat_dodge), Stat(StatName::stat_max_dodge_rate), ceiling});
  return GameMgr::CheckBool(chance, Luck());
}

int Rouge_Player::ReduceDmg(const DmgInfo& info) {
  // Armour doubles as the block chance, up to stat_max_block_rate.
  block = RandomInt(0, 100) < std::min(Stat(StatName::stat_max_block_rate), Armor());
  const float factor = GetDmgReduce() * (block ? 0.5f : 1);
  DmgReduceRate = "（x" + F2(factor) + "）";
  // At the baseline, without other reduction, 30 armour gives 0.7, or 0.35 when blocked, so 20
  // damage becomes 7. Small hits can round to 0, which OnHit treats as ignored.
  return Round(factor * info.dmg_dmg);
}

float Rouge_Player::GetDmgReduce() const {
  const float least = 0.2f + 0.025f * AboveBaseline();
  const float most = 2 + 0.1f * AboveBaseline();
  // Both factors are limited before they are multiplied. At the baseline the limits are 0.2 and 2:
  // 90 armour gives 0.2, not 0.1, and -50 gives 1.5. The product can therefore fall as low as
  // 0.04.
  return std::clamp(1 - Modifier(ExtraStat::DamageReduction), least, most) *
         std::clamp(1 - Armor() / 100.f, least, most);
}
