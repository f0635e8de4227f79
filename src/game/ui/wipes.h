#pragma once

#include "core/singletons.h"

// The wipes of a map. Each needs a screen-sized `Image` on its node.

/// Uncovers the map when it starts, and covers it again for a restart.
class FadeOut final : public Component {
 public:
  void OnCreate() override;

 private:
  void FadeIn();
};

/// Covers the map on the way to the main page.
class FadeToMainPage final : public SingletonMonoDes<FadeToMainPage> {
 public:
  void ReturnMainPage();

 private:
  void Init() override;
};
