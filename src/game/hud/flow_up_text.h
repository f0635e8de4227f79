#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "core/singletons.h"

class Text;

/// Short notices on the HUD, which slide in one after another and rise away together, in real time.
class FlowUpTextMgr final : public SingletonMonoDes<FlowUpTextMgr> {
 public:
  void OnFrame() override;

  void AddText(std::string_view text);

 private:
  void NextText();
  void RemoveAllText();

  /// Waiting for their turn.
  std::deque<Text*> textQueue;
  /// The stack that is shown, oldest first.
  std::vector<Text*> FadeText;
  bool sliding_ = false;
  /// Seconds until the stack rises away.
  float timer = 0;
};
