/*
 * Each frame adds the elapsed time to three accumulators, and one that has reached its step pays
 * for a single step of its kind: unscaled timers, then the Update lists, then scaled timers
 * followed by the FixedUpdate lists. The `open` flag gates them all and is read again before each,
 * because a callback may leave the scene. Init hooks up the scene events that open, close and
 * clear the loop.
 */
#include "core/loop/update_loop.h"

#include "core/loop/timers.h"
#include "core/pool/object_pool.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "game/hub/game_manager.h"

namespace {

/// At most one step is carried over: a longer backlog would keep everything at full speed through a slow motion.
bool TakeStep(float& accumulator, float elapsed, float step) {
  accumulator += elapsed;
  if (accumulator < step) return false;
  // With a step of 0.02, an accumulator of 0.09 drops to 0.02 and not to 0.07: the next frame
  // steps again, and the other 0.05 is lost.
  accumulator = std::min(accumulator - step, step);
  return true;
}

}  // namespace

void StartUpdating(Name tag, Updatable object) {
  if (ObjectUpdateMgr* loop = ObjectUpdateMgr::Instance()) loop->AddObj(tag, object);
}

void StopUpdating(Name tag, IUpdate* object) {
  if (ObjectUpdateMgr* loop = ObjectUpdateMgr::Instance()) loop->RemoveObj(tag, object);
}

void ObjectUpdateMgr::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(FixedDeltaTime);
  fields.Check(FixedDeltaTime > 0, "FixedDeltaTime", "must be above 0");
}

void ObjectUpdateMgr::Init() {
  SingletonMono::Init();
  GameMgr::Instance().EnterSceneEvent.Add({this, &ObjectUpdateMgr::OnEnterScene});
  GameMgr::Instance().ExitSceneEvent.Add({this, &ObjectUpdateMgr::OnExitScene});
  Scene::Current().betweenScenes.Add({this, &ObjectUpdateMgr::ClearBetweenScenes});
  // Opens the loop at once, without waiting for the next enter event.
  OnEnterScene();
  IsInit = true;
}

void ObjectUpdateMgr::OnFrame() {
  if (open && TakeStep(unscaledTimer, Clock::RealDelta(), kRealTimeTick)) Tick(UnscaledTimerManager::timerList());
  const float deltaTime = Clock::Delta();
  // The unscaled timers have run by now, so they go on while game time stands still; nothing below
  // does.
  if (deltaTime <= 0) return;
  if (open && TakeStep(timer2, deltaTime, kUpdateStep)) lists_.Walk(UpdateLists::Hook::Update, kUpdateStep);
  if (open && TakeStep(fixedDeltaTimer, deltaTime, FixedDeltaTime)) {
    Tick(TimerManager::timerList());
    if (open) lists_.Walk(UpdateLists::Hook::FixedUpdate, FixedDeltaTime);
  }
}

void ObjectUpdateMgr::Tick(const std::vector<IAnimatable*>& services) {
  // Goes from the back and tests the index against the size again, since a call may shrink the
  // list or close the loop during the walk.
  for (std::size_t i = services.size(); open && i-- > 0;) {
    if (i < services.size()) services[i]->AdvanceTime();
  }
}

void ObjectUpdateMgr::AddSequence(const Sequence& sequence) {
  // Finished sequences are swept out at each addition, so they do not pile up although no frame
  // checks for them.
  std::erase_if(sequences_, [](const Sequence& old) { return !old.Playing(); });
  sequences_.push_back(sequence);
}

void ObjectUpdateMgr::OnEnterScene() {
  node->SetActive(true);
  open = true;
}

void ObjectUpdateMgr::OnExitScene() {
  open = false;
  Clear();
}

// The old scene runs on through its wipe, and may have registered or pooled things since it was left. The steps' phase
// restarts with the scene's game time.
void ObjectUpdateMgr::ClearBetweenScenes() {
  Clear();
  unscaledTimer = timer2 = fixedDeltaTimer = 0;
  ObjectPool::Instance().RemoveAll();
  OnEnterScene();
}

void ObjectUpdateMgr::Clear() {
  TimerManager::Instance().clearAllTimer();
  UnscaledTimerManager::Instance().clearAllTimer();
  lists_.Clear();
  sequences_.clear();
  KillAllTweens();
}

REGISTER_CLASS(ObjectUpdateMgr);
