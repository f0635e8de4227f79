/*
 * Carries out what entities do and suffer in a fight, and ties them to the two sides of a hit. The
 * getters of `IHitbrodercaster` and `IHitReciver` fetch the entity behind the interface and ask
 * it. Buff calls go on to `m_buffmgr`, and stats come from `m_baseStat`. `HasDie` links
 * `OutScreen` with `AddBuff`: once it is set, no new buff is taken.
 */
#include "combat/model/entity.h"

#include "combat/buffs/buff_manager.h"
#include "combat/feedback/sound.h"
#include "combat/model/stat_config.h"
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"

void Entity::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(entityType, KncokBack, KnockBack, Damage, ImmuneTime, IgnoreAvoid, IgnoreBlock, IgnoreImmuneRate,
         IgnoreArmorRate, DieWhenHit);
}

// Damage is raised to at least 1 before the reduction, not after it. With 100 damage, a share of
// 0.5 and an `ignore_armor` of 0.5, the reduction is 0.25 and 75 is left. Tags without a share
// take the damage whole.
int Entity::ReduceDmg(const DmgInfo& info) {
  const int damage = std::max(1, info.dmg_dmg);
  const auto reducedBy = [&](float share) { return Cut((1 - share * (1 - info.ignore_armor)) * damage); };
  switch (info.dmg_tag) {
    case DamageType::Melee: return reducedBy(meleeDamageReduce);
    case DamageType::Ranged: return reducedBy(rangedDamageReduce);
    case DamageType::Minion: return reducedBy(miniondamageReduce);
    case DamageType::Elemental: return reducedBy(elementalDmgReduce);
    case DamageType::Explosion: return reducedBy(explosionDamageReduce);
    case DamageType::Special: return reducedBy(specialDamageReduce);
    default: return damage;
  }
}

void Entity::OutScreen(Vec2 direction, IHitbrodercaster* item) {
  constexpr float kSecondsPerTurn = 0.026f;
  if (HasDie) return;
  // Credits the health it still has as damage; `Hp` can't be read without stats.
  if (item && m_baseStat) {
    item->AddValue(Hp());
    ++item->KillCount;
  }
  // Set before the flight, so that a second call returns at once while `Die` waits for the move to
  // end.
  HasDie = true;
  node->SetLayer(0);
  ChangeToForceActionMode();

  const float spin = RandomFloat(8, 12);
  const Vec2 end = Position() + direction * RandomFloat(15, 20);
  const float seconds = RandomFloat(1.3f, 1.6f);
  StaticFunc::DOGridMove(node, {this, [this, spin] { RotateSelf(spin); }}, end, seconds, kSecondsPerTurn)
      .Then({this, &Entity::Die});
}

void Entity::AddBuff(IHitbrodercaster* source, BuffId id, int duration, int level, bool spread) {
  // Nothing would ever remove the buff, or its mark, from one who is already dying.
  if (m_buffmgr && !IsImmune() && !HasDie) m_buffmgr->AddBuff(source, id, duration, level, spread);
}

// Unlike `AddBuff`, this also works on an immune or dying entity.
void Entity::RemoveBuff(BuffId id) {
  if (m_buffmgr) m_buffmgr->RemoveBuff(id);
}

void Entity::AddImmuneBuffs(BuffId id, int count, bool dispel) {
  if (m_buffmgr) m_buffmgr->AddImmuneBuffs(id, count, dispel);
}

void Entity::RemoveImmuneBuffs(BuffId id, int count) {
  if (m_buffmgr) m_buffmgr->RemoveImmuneBuffs(id, count);
}

void Entity::RemoveAllImmuneBuff() {
  if (m_buffmgr) m_buffmgr->RemoveAllImmuneBuff();
}

void Entity::SetSize(float seconds) { TweenScale(node, Size(), seconds); }

// Tests only the end point; when that is blocked, a walker stays where it is and does not slide
// along.
void Entity::SetForce(Vec2 velocity, float deltaTime) {
  const Vec2 next = Position() + velocity * deltaTime;
  if (IsFlyingMob() || StaticFunc::IsWalkeable(next)) node->SetPosition(next);
}

// The angle is fixed at the call, even if the turn starts later. A delay of 0.5 waits 500
// milliseconds, and one under 0.04 counts as none.
void Entity::DoLookAt(Vec2 direction, float seconds, float imageAngle, float delay) {
  constexpr float kShortestDelay = 0.04f;
  const float angle = AngleOf(Rotated(direction, imageAngle));
  const int wait = delay >= kShortestDelay ? Cut(delay * 1000) : 0;
  After(wait, {this, [this, angle, seconds] { TweenRotate(node, angle, seconds); }});
}

Colliders Entity::GetEnemyAroundSelf(float dis, Colliders collider2Ds) const {
  return StaticFunc::GetEnemiesAroundPoint(Position(), dis, collider2Ds);
}

void Entity::CheckHasAudio() { audioSource = node->Get<AudioSource>(); }

void Entity::PlayAudio(float volume) { PlayAsSfx(audioSource, volume); }

int IHitbrodercaster::Attack() const {
  const Entity* source = HitSource();
  return source && source->m_baseStat ? source->Attack() : 0;
}

bool IHitbrodercaster::OpenColliderDamage() const { return HitSource() && HitSource()->OpenColliderDamage(); }

// The pointer is an `Entity`, so its own method of the same name is called, not this one again.
// Those that read stats need a `m_baseStat`.
Vec2 IHitReciver::Position() const { return RecieverSource()->Position(); }
int IHitReciver::Hp() const { return RecieverSource()->Hp(); }
int IHitReciver::Def() const { return RecieverSource()->Armor(); }
int IHitReciver::Atk() const { return RecieverSource()->Attack(); }
void IHitReciver::SetDef(int value) { RecieverSource()->SetArmor(value); }
void IHitReciver::SetAtk(int value) { RecieverSource()->SetAttack(value); }
bool IHitReciver::IsImmune() const { return RecieverSource()->IsImmune(); }

bool IHitReciver::IsFlyingMob() const {
  const BaseStat* stats = RecieverSource()->m_baseStat.get();
  return stats && stats->m_Scobj && stats->m_Scobj->FlyingMob;
}

// The kept value holds while the block is the same and still reports changes; comparing pointers
// catches a swapped block. A stat of 250 gives 2.5. An entity that never had stats gets 0, since
// both pointers are null.
float Entity::MoveSpeed() const {
  if (moveSpeedFrom_ == m_baseStat.get() && !statsUntold_) return moveSpeed_;
  moveSpeed_ = Factor(StatName::stat_move_speed);
  moveSpeedFrom_ = m_baseStat.get();
  return moveSpeed_;
}
