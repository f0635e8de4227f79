/*
 * Takes each frame through a fixed order: clocks, input, physics, the scene's own frame and
 * tweens, then pending destruction, layout and drawing, and last any change of scene. Physics
 * advances in whole steps of one length, and `physicsBacklog_` carries what is left to the next
 * frame. The destructor unloads the scene while the services still exist, and clears `current`
 * last.
 */
#include "engine/engine.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/physics/crowd.h"
#include "engine/platform/download.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text/glyph_atlas.h"

namespace {

Engine* current = nullptr;

}  // namespace

Clock::State Clock::state_;

Engine::Engine() {
  current = this;
  Clock::state_ = {};
}

Engine::~Engine() {
  Scene::Current().Unload(true);
  ShutDownServices();
  current = nullptr;
}

Engine& Engine::Current() { return *current; }
bool Engine::Exists() { return current != nullptr; }

void Engine::Frame(float seconds, const std::function<void()>& draw) {
  Scene& scene = Scene::Current();
  AdvanceClocks(seconds);
  scene.StartPending();
  Input::BeginFrame();
  PollDownloads();
  DispatchPointer();
  RunPhysicsSteps();
  scene.RunFrame();
  AdvanceTweens();
  scene.RunAfterFrame();
  scene.DestroyPending();
  UpdateLayouts();
  if (GlyphAtlas* letters = ServiceIfMade<GlyphAtlas>()) letters->Tidy();
  if (draw) draw();
  if (scene.Switching()) RestartGameTime();
  scene.SwitchIfAllowed();
}

// Game time, and the phase of the physics steps within it, start afresh with each scene, so that a scene plays the same
// however long the ones before it ran.
void Engine::RestartGameTime() {
  Clock::state_.now = 0;
  physicsBacklog_ = 0;
}

void Engine::AdvanceClocks(float seconds) {
  Clock::State& clock = Clock::state_;
  clock.realDelta = std::clamp(seconds, 0.f, Clock::kLongestFrame);
  clock.delta = clock.realDelta * clock.scale;
  clock.realNow += clock.realDelta;
  clock.now += clock.delta;
  ++clock.frameCount;
}

void Engine::RunPhysicsSteps() {
  // While the steps run, `delta` reads as the length of one step, and the frame's own value is put
  // back afterwards. Were a step 0.02, a frame of 0.05 would run two and leave 0.01 in the
  // backlog.
  const float frameDelta = std::exchange(Clock::state_.delta, Clock::kPhysicsStep);
  for (physicsBacklog_ += frameDelta; physicsBacklog_ >= Clock::kPhysicsStep; physicsBacklog_ -= Clock::kPhysicsStep) {
    Scene::Current().RunPhysicsStep();
    Crowd::Current().Separate();
  }
  Clock::state_.delta = frameDelta;
}

void Engine::Quit() {
  // Only the first call tells the listeners, and they already see `Quitting()` as true.
  if (!std::exchange(quitting_, true)) quitRequested();
}
