#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

/// Checks the game's content before anything of it runs. With errors, it loads a screen in their place that says, in
/// both languages, that the game cannot start, and lists the first of them; Escape or closing the window quits. False
/// then, and true when the content is sound.
bool CheckContentBeforeStart();

/// The screen of `CheckContentBeforeStart`. It is built from the engine's own classes alone, since the game's content
/// cannot be trusted.
class ContentErrorScreen final : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;
};
