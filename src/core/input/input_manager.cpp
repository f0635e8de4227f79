/*
 * Turns key and pad presses into at most one global event a frame, then reads movement unless the
 * clock stands still. Movement comes from the axes, or from the touch stick while they rest, and
 * is kept both as a raw tilt and as a unit direction. Rebinding only changes entries that the
 * defaults put in the map, so `Init` has to run first.
 */
#include "core/input/input_manager.h"

#include <algorithm>

#include "core/events/events.h"
#include "core/input/virtual_joystick.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "game/records/settings.h"

namespace {

const std::string kStoreKey = "storeKey";
const std::string kSettingKey = "settingKey";
const std::string kSkillKey = "skillKey";

constexpr float kAxisDeadZone = 0.01f;
constexpr float kStickDeadZone = 0.05f;

OrderedMap<std::string, Key> DefaultKeys() {
  OrderedMap<std::string, Key> keys;
  keys[kStoreKey] = Key::Tab;
  keys[kSettingKey] = Key::Escape;
  keys[kSkillKey] = Key::E;
  return keys;
}

bool Beyond(float deadZone, Vec2 tilt) { return std::abs(tilt.x) >= deadZone || std::abs(tilt.y) >= deadZone; }

Vec2 TouchStick() {
  const VirtualJoystick* stick = VirtualJoystick::Instance();
  return stick ? stick->GetJoystickValue() : kZero;
}

}  // namespace

void InputMgr::Init() {
  SingletonMono::Init();
  KeyCodeDics = DefaultKeys();
  Scene::Current().betweenScenes.Add({this, &InputMgr::ForgetMovement});
}

// A dash at the start of a run goes the same way whatever the last scene's player did.
void InputMgr::ForgetMovement() {
  input = false;
  inputDir = kZero;
  lastInput = kLeft;
  unNormalizedMoveDir = kZero;
}

void InputMgr::OnFrame() {
  if (!Active) return;
  const auto pressed = [this](const std::string& action, Key padButton) {
    return Input::Pressed(KeyCodeDics.Get(action)) || Input::Pressed(padButton);
  };
  if (pressed(kSkillKey, Key::PadX) || Input::Pressed(Key::MouseMiddle)) {
    // Leaves the whole frame, so movement is not read either.
    if (SettingMgr::Instance().TimeScale() <= 0) return;
    Raise(Events::SkillKeyPressed);
  } else if (pressed(kStoreKey, Key::PadStart)) {
    Raise(Events::OpenStore);
  } else if (pressed(kSettingKey, Key::PadBack)) {
    Raise(Events::OpenSettings);
  }
  if (Clock::Scale() > 0) ReadMovement();
}

void InputMgr::ReadMovement() {
  const Vec2 axes{Input::Value(Axis::Horizontal), Input::Value(Axis::Vertical)};
  const bool byAxes = Beyond(kAxisDeadZone, axes);
  unNormalizedMoveDir = byAxes ? axes : TouchStick();
  input = byAxes || Beyond(kStickDeadZone, unNormalizedMoveDir);
  // `lastInput` takes the direction that `inputDir` held until now. Right in one frame and up in
  // the next leave (1, 0) in `lastInput` and (0, 1) in `inputDir`. A frame without input changes
  // neither.
  if (input) lastInput = std::exchange(inputDir, Normalized(unNormalizedMoveDir));
}

void InputMgr::BingKey(const std::string& enums, Key codes) {
  // The action's own key counts as in use too, so binding it again changes nothing and raises no
  // event.
  const bool inUse = std::ranges::any_of(KeyCodeDics, [&](const auto& binding) { return binding.second == codes; });
  if (inUse || !KeyCodeDics.Contains(enums)) return;
  KeyCodeDics[enums] = codes;
  Raise(Events::KeyRebound, {codes, enums});
}

void InputMgr::ResetKey() {
  KeyCodeDics = DefaultKeys();
  Raise(Events::KeysReset);
}

REGISTER_CLASS(InputMgr);
