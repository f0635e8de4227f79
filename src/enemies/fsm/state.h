#pragma once

#include <variant>

#include "engine/base/factory.h"
#include "engine/base/handler.h"
#include "engine/base/math.h"
#include "engine/tween/tween.h"

class FSMBase;
class FSMMechine;
class Rouge_Enemy;

/// A push of `power` units along `dir` over `duration` seconds.
struct Knock {
  Vec2 dir = kZero;
  float power = 0;
  float duration = 0;
};

/// What a state may be entered with: nothing, a knock, or a count such as the length of a boss's rest.
using StateParms = std::variant<std::monostate, Knock, int>;

// The machine that every enemy has, and the states that the enemy base asks it for.
inline const Name kNormalMechine = "Normal";
inline const Name kNullState = "FSM_NullStat";
inline const Name kKnockedState = "FSM_KnockedStat";
inline const Name kWalkState = "FSM_Zombine_Walking";
inline const Name kDieState = "FSM_Zombine_Die";

/// One state of an enemy's machine, made by its class name: `REGISTER_CLASS` it.
///
/// The timers and handlers that a state owns outlast its exit, but are dropped when the enemy dies or is reborn. What
/// must finish even then, such as a shot in flight, is given to another owner.
class FSMStat : public Object {
 public:
  void Init(FSMMechine* mechine, Name stateName);

  /// Once, when it is added to its machine: before the enemy's stats are scaled to its level.
  virtual void OnInit() {}
  virtual void OnEnter() {}
  /// In place of `OnEnter`, when the change came with parameters.
  virtual void OnEnterWith(const StateParms& /*parms*/) {}
  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnExit() {}

  FSMBase* m_fsmBase() const { return fsmBase; }
  FSMMechine* m_fsmMechine() const { return fsm; }

  Name ID;
  FSMBase* fsmBase = nullptr;
  FSMMechine* fsm = nullptr;
  Rouge_Enemy* owner = nullptr;

 protected:
  /// Makes a tween the state's own, so that it is dropped with the state's timers.
  Sequence Own(const Tween& tween) const { return Sequence(this).Append(tween); }
};
