/*
 * Every two seconds this shows a brief rectangular warning at a random place 4 to 6 units from the
 * player, turned toward them. The player's position is read once for each warning, so a warning
 * does not follow them.
 */
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

namespace {

/// Warnings that point at the player, with nothing behind them.
class DesertEvent final : public Component {
 public:
  void OnStart() override { Every(kGapMs, {this, &DesertEvent::Feint}); }

 private:
  static constexpr int kGapMs = 2000;
  static constexpr float kNearest = 4, kFarthest = 6;
  static constexpr float kWidth = 1, kShortest = 2, kLongest = 3;
  static constexpr float kSeconds = 0.5f;

  void Feint() {
    const Vec2 player = GameMgr::Instance().PlayerPosition;
    const Vec2 place = StaticFunc::GetRandomPos(player, kNearest, kFarthest);
    // Even the longest warning is shorter than the nearest distance, so it ends short of the
    // player.
    const float length = RandomFloat(kShortest, kLongest);
    StaticFunc::SpawnRectIndicator(place, Normalized(player - place), kWidth, length, kSeconds, false);
  }
};
REGISTER_CLASS(DesertEvent);

}  // namespace
