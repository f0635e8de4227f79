/*
 * Runs the life of a trap: a timer calls `Arm`, which starts the updates, and `OnDisable` undoes
 * both.
 */
#include "enemies/traps/trap.h"

#include "core/loop/timers.h"
#include "engine/base/numbers.h"
#include "game/hud/ui_manager.h"

namespace {

const Name kUpdateTag = "Trap";

/// It only stands there.
class Trap_Bomb final : public Component {};
REGISTER_CLASS(Trap_Bomb);

}  // namespace

int Trap::DamageNow(int base, float secondsPerPoint) {
  // At 95 seconds, base 10 and 10 seconds a point make 19.5, cut to 19.
  return Cut(UIManager::Instance()->cur_time / secondsPerPoint + base);
}

DmgInfoPtr Trap::NewHit(int damage, float knockback) {
  return NewDmgInfo(damage, false, knockback, DamageType::Special, nullptr, 1, 1, false, 0);
}

void Trap::OnDisable() {
  // Otherwise a trap disabled during its delay would still be armed.
  CancelTimer({this, &Trap::Arm});
  StopUpdating(kUpdateTag, this);
}

void Trap::ArmAfter(int milliseconds) { After(milliseconds, {this, &Trap::Arm}); }
void Trap::Arm() { StartUpdating(kUpdateTag, this); }
