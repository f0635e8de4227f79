/*
 * Checks how input becomes the key and axis state of a frame, from events sent directly and from a
 * virtual SDL gamepad. What is sent shows only after the next frame has run.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include "engine/input/device_input.h"
#include "support/engine_test.h"

namespace {

using InputState = EngineTest;

TEST_F(InputState, APressShowsForOneFrameAndAQuickTapIsNotLost) {
  Input::Send(InputEvent::Press(Key::A));
  Input::Click({5, 6});
  EXPECT_FALSE(Input::Held(Key::A));
  Frames(1);
  EXPECT_TRUE(Input::Pressed(Key::A));
  EXPECT_TRUE(Input::Pressed(Key::MouseLeft) && Input::Released(Key::MouseLeft) && !Input::Held(Key::MouseLeft));
  EXPECT_EQ(Input::Events().back().position, Vec2(5, 6));
  EXPECT_EQ(Input::Value(Axis::Horizontal), -1);

  Input::Send(InputEvent::Press(Key::Right));
  Frames(1);
  EXPECT_TRUE(Input::Held(Key::A) && !Input::Pressed(Key::A));
  // A and Right are both held: -1 and 1 cancel out.
  EXPECT_EQ(Input::Value(Axis::Horizontal), 0);
}

TEST_F(InputState, AGamepadMayComeAndGoWhileTheGameRuns) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  DeviceInput devices([](Vec2 point) { return point; });
  const auto frame = [&] {
    devices.Pump();
    Frames(1);
  };
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  frame();
  // SDL finds only opened joysticks by instance, so DeviceInput must have opened the pad in the
  // frame before.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_TRUE(pad);
  frame();

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  // A tenth of the way must count as no tilt.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX / 10);
  frame();
  EXPECT_TRUE(Input::Pressed(Key::PadX));
  EXPECT_FLOAT_EQ(Input::Value(Axis::Vertical), 1);
  EXPECT_EQ(Input::Value(Axis::RStickR), 0);

  // X and the stick are still pushed here, so losing the pad must itself release them.
  SDL_JoystickDetachVirtual(index);
  frame();
  EXPECT_FALSE(Input::Held(Key::PadX));
  EXPECT_EQ(Input::Value(Axis::Vertical), 0);
}

}  // namespace
