#pragma once

#include <concepts>

#include "core/events/events.h"
#include "enemies/enemy_script.h"
#include "enemies/projectiles/enemy_projectile.h"

/// One skill of a boss. The same object serves every use, and what a use has started runs on after its end.
class BossSkill : public FSMStat {
 protected:
  /// What most of the bosses' shots pass.
  static constexpr Penetration kUsualPenetration{true, true, 0.5f, 0.5f};

  /// Lets the boss rest before its next skill.
  virtual void EndSkill() { Rest(RandomInt(60, 120)); }
  void Rest(int ticks) const { fsmBase->ChangeMechine(kNormalMechine, ticks); }
  void EndAfter(int milliseconds) { ::After(milliseconds, {this, &BossSkill::EndSkill}); }

  /// At or below half health, the skills are fiercer.
  bool Enraged() const { return owner->IsHalfHp(); }
  /// A share of the boss's attack, by whether it is enraged.
  int Blow(float calm, float enraged) const { return Cut(owner->Attack() * (Enraged() ? enraged : calm)); }

  Vec2 Here() const { return owner->Position(); }
  static Vec2 WayToPlayer(Vec2 from) { return Normalized(PlayerPosition() - from); }

  template <std::invocable Action>
  void After(int milliseconds, Action action) {
    ::After(milliseconds, {this, std::move(action)});
  }
  template <std::invocable Action>
  void AfterTicks(int ticks, Action action) {
    TimerManager::Instance().doFrameOnce(ticks, {this, std::move(action)});
  }

  int dmg = 0;
};

/// Rests for the ticks that it is entered with, times `patience`, and then calls for the next skill.
class BossIdle : public FSMStat {
 protected:
  void Wait(const StateParms& parms, float patience) {
    const Handler<> wake{this, [this] { owner->eventManager.TriggerEvent(EntityEvents::IdleEnded); }};
    TimerManager::Instance().doFrameOnce(Cut(std::get<int>(parms) * patience), wake);
  }
};
