#include "core/loop/timers.h"
#include "engine/assets/content.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// Darkness round the player, which closes in, stays, and draws back again before the end of the run.
class LightEvent final : public Component {
 public:
  void OnStart() override { After(kDelayMs, {this, &LightEvent::Fall}); }

  void OnFrame() override {
    if (!limited) return;
    timer += Clock::Delta();
    const float closed = Clamp01(timer / kChangeSeconds) - Clamp01((timer - kDawnSeconds) / kChangeSeconds);
    limited->SetScale(Lerp(kWidest, kNarrowest, closed));
  }

 private:
  static constexpr int kDelayMs = 1000;
  static constexpr float kWidest = 2.2f, kNarrowest = 0.9f;
  static constexpr float kChangeSeconds = 300;
  static constexpr float kDawnSeconds = 420;

  void Fall() {
    const Rouge_Player* player = GameMgr::Instance().player;
    Node* view = player ? InstantiateResource("UI/PlayerView") : nullptr;
    if (!view) return;
    view->SetParent(player->node);
    view->SetLocalPosition(kZero);
    limited = view->Child(0);
    if (limited) limited->SetScale(kWidest);
  }

  /// The mask with the clear middle.
  Node* limited = nullptr;
  float timer = 0;
};
REGISTER_CLASS(LightEvent);

}  // namespace
