/*
 * Makes enemies spawn faster and hit harder for a while, then pays the player in random stats.
 * `OnTriggerScene` applies the boost, the base class counts the time down, and `OnEnd` takes the
 * same boost back. Starting it again while it runs raises only the reward, not the boost.
 */
#include "core/audio/audio_manager.h"
#include "enemies/events/scene_event.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// Enemies come faster and stronger for a while. Outlasting it pays in random stats.
class ZombineWave final : public SceneEventObj {
 public:
  void OnTriggerScene() override {
    PlaySfx(Sfx::Warning);
    Rouse(1);
    bouns = 1;
    duration = kSeconds;
    FollowCamera(kZero);
    Blink();
  }

  void ReTriggerScene() override { ++bouns; }

  void OnEnd() override {
    Rouse(-1);
    Rouge_Player* player = GameMgr::Instance().player;
    // An event started twice gives 3 * 2 = 6 stats; without a player the loop does not run.
    for (int i = 0; player && i < kStatsPerStart * bouns; ++i) player->GetRandomStat();
  }

 private:
  static constexpr float kExtraSpawnSpeed = 1;
  static constexpr float kExtraPower = 0.5f;
  static constexpr int kStatsPerStart = 3;
  static constexpr int kBlinks = 3;
  static constexpr float kFadeSeconds = 0.33f;

  // Calls must come in pairs, 1 at the start and -1 at the end, or the boost would outlast the
  // event.
  static void Rouse(int sign) {
    EnemyCtrl::Instance()->ChangeEnemySpawnSpeed(sign * kExtraSpawnSpeed);
    EnemyCtrl::Instance()->ChangeEnemyPower(sign * kExtraPower);
  }

  void Blink() {
    SpriteRenderer* tint = node->ChildAs<SpriteRenderer>(0);
    if (!tint) return;
    const Sequence blinking(this);
    for (int i = 0; i < kBlinks; ++i) {
      // One blink takes 0.66 seconds, so three take about 2, and the tint then stays at 0.15.
      blinking.Append(TweenFade(tint, 0.3f, kFadeSeconds)).Append(TweenFade(tint, 0.15f, kFadeSeconds));
    }
  }

  /// How many times it has been started.
  int bouns = 0;
};
REGISTER_CLASS(ZombineWave);

}  // namespace
