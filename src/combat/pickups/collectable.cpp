/*
 * Gives pick-ups their shared life cycle: Appear resets the state, StartStepping registers for
 * updates, HomeOrAge moves or ages, and Die ends the life once.
 */
#include "combat/pickups/collectable.h"

#include "core/geometry/layers.h"
#include "core/pool/object_pool.h"
#include "game/hub/game_manager.h"

namespace {

const Name kUpdateTag = "Collectable";

}  // namespace

void Collectable::ReadyToCollect() {
  isCollecting = true;
  node->SetLayer(Defult_Layer::Layer_MoveCollection);
}

void Collectable::Die() {
  if (std::exchange(HasDie, true)) return;
  StopUpdating(kUpdateTag, this);
  ReturnToPool(this);
}

void Collectable::Appear(int layer) {
  HasDie = isCollecting = false;
  age_ = 0;
  node->SetLayer(layer);
}

void Collectable::StartStepping() {
  // Removing first keeps a repeated call from registering the object twice.
  StopUpdating(kUpdateTag, this);
  StartUpdating(kUpdateTag, this);
}

void Collectable::HomeOrAge(float speed, float lifetime, float deltaTime, float aging) {
  if (isCollecting) {
    // Age stands still here, so a pick-up cannot expire on its way to the player.
    node->Move(Normalized(GameMgr::Instance().PlayerPosition - Position()) * (speed * deltaTime));
  } else if ((age_ += aging) >= lifetime) {
    Die();
  }
}
