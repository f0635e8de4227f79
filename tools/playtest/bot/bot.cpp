/*
 * Drives a run at the pace of a person: Play gathers frame time and lets the chosen bot react once
 * enough has passed. The bots range from one that only shuts the shop to one that combines a
 * walker, a shopper and a builder. In that one the builder leads, as its savings limit the shopper
 * and its errand steers the walker.
 */
#include "playtest/bot/bot.h"

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "items/shop/store.h"
#include "player/character/player.h"
#include "playtest/bot/builder.h"
#include "playtest/bot/shopper.h"
#include "playtest/bot/walker.h"
#include "playtest/driver.h"

namespace {

class IdleBot final : public Bot {
  void React() override {
    if (StoreMgr::Instance()->IsInStore) Driver::Click(StoreMgr::Instance()->CloseStoreBtn->node);
  }
};

class PlayerBot final : public Bot {
 public:
  explicit PlayerBot(int seed) : walker_(seed), shopper_(seed), builder_(seed) {}

 private:
  static constexpr float kSkillReach = 3.5f;
  /// It spends a consumable when this many enemies are on the screen.
  static constexpr int kCrowd = 20;
  static constexpr double kSecondsBetweenConsumables = 10;
  // At 0.13 seconds a reaction, a press falls due about every 0.91 seconds.
  static constexpr int kReactionsPerPress = 7;

  void React() override {
    builder_.CountIncome();
    // Set before the shop is handled, so that the shopper knows the current savings when it acts.
    shopper_.reserve = builder_.Savings();
    if (StoreMgr::Instance()->IsInStore) return shopper_.Act();
    const Rouge_Player* player = GameMgr::Instance().player;
    if (!player || Clock::Scale() == 0) return;
    // The exchange yields the time of the previous look while storing this one. Reactions that
    // return earlier leave it alone, so the next look is given the whole gap.
    sight_.Look(player->Position(), Clock::Now() - std::exchange(lastLook_, Clock::Now()));
    const bool building = builder_.Act();
    // Taken after Act, which renews it. The walker decides even while a tower panel is open; only
    // the skill and the consumables wait.
    walker_.errand = builder_.errand;
    walker_.Decide(sight_);
    if (building) return;
    UseSkill(*player);
    UseConsumable();
  }

  void UseSkill(const Rouge_Player& player) {
    // A press while a timed skill runs would end it, and the settings use the others by themselves.
    const bool pressed = ++reactions_ % kReactionsPerPress == 0;
    if (pressed && !sight_.enemies.empty() && Distance(sight_.enemies[0].position, player.Position()) < kSkillReach) {
      Input::Tap(Key::E);
    }
  }

  void UseConsumable() {
    if (Count(sight_.enemies) < kCrowd || Clock::Now() < lastConsumable_ + kSecondsBetweenConsumables) return;
    // The wait begins even if no button takes the click below, so a failed attempt also costs ten
    // seconds.
    lastConsumable_ = Clock::Now();
    for (const Node* button : UIManager::Instance()->consumableContents->Children()) {
      if (Driver::Click(button)) return;
    }
  }

  Sight sight_;
  Walker walker_;
  Shopper shopper_;
  Builder builder_;
  double lastLook_ = 0;
  double lastConsumable_ = 0;
  int reactions_ = 0;
};

class MonkeyBot final : public Bot {
 public:
  explicit MonkeyBot(int seed) : random_(seed) {}

 private:
  void React() override {
    static constexpr Key kKeys[] = {Key::E, Key::Space, Key::Tab, Key::MouseMiddle, Key::MouseRight, Key::PadY};
    // The upper bound is excluded, so rolls run from 0 to 199: 30% steer, 20% press a key, 17.5%
    // click anywhere and 12.5% click a button. The last 40 rolls all count with a panel open, but
    // only two of them otherwise.
    const int roll = random_.Int(0, 200);
    if (roll < 60) return HoldDirection({random_.Int(-1, 2), random_.Int(-1, 2)});
    if (roll < 100) return Input::Tap(kKeys[random_.Int(0, Count(kKeys))]);
    if (roll < 135) return Input::Click({random_.Float(0, kCanvas.max.x), random_.Float(0, kCanvas.max.y)});
    if (roll < 160) return ClickAnyButton();
    // Left alone, a panel would stay open for most of the run.
    const bool panelOpen = !UIManager::Instance()->CurrentPanel().Empty();
    if (roll < (panelOpen ? 200 : 162)) Input::Tap(StoreMgr::Instance()->IsInStore ? Key::Tab : Key::Escape);
  }

  void ClickAnyButton() {
    const std::vector<Button*> buttons = Scene::Current().FindAll<Button>();
    for (int tries = 0; tries < 4; ++tries) {
      if (Driver::Click(buttons[random_.Int(0, Count(buttons))]->node)) return;
    }
  }

  Random random_;
};

}  // namespace

std::unique_ptr<Bot> Bot::Make(Kind kind, int seed) {
  if (kind == Kind::Idle) return std::make_unique<IdleBot>();
  if (kind == Kind::Monkey) return std::make_unique<MonkeyBot>(seed);
  return std::make_unique<PlayerBot>(seed);
}

void Bot::Play(float frameSeconds) {
  sinceReaction_ += frameSeconds;
  if (sinceReaction_ < kReactionSeconds) return;
  // Subtracting instead of zeroing keeps the surplus, so the average pace holds whatever the frame
  // rate.
  sinceReaction_ -= kReactionSeconds;
  React();
}
