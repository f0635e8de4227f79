#pragma once

#include <string>
#include <string_view>

#include "game/hub/game_manager.h"
#include "support/engine_test.h"

/// The real game, with its preferences in memory. Set those up, and any `AddContent`, before `Boot`.
class GameTest : public EngineTest {
 protected:
  /// Starts the game as a returning player does, and stops at the menu.
  void Boot();
  /// Starts it with the preferences exactly as they are.
  void Launch();
  /// Ends the process and starts another that finds the same preferences.
  void Relaunch();
  /// From the menu, until its intro is over.
  void OpenCharacterSelect();
  /// False if no other scene has come within a few seconds.
  bool WaitForNextScene();

  /// As `Scene::Find`; throws, failing the test, when there is none.
  static Node& NodeAt(std::string_view path);
  static const std::string& TextAt(std::string_view path);
  /// Whether a click could reach it now.
  static bool Reachable(std::string_view path);
  /// With the mouse, as a player would. Fails the test if the node is out of reach.
  void Click(std::string_view path);
  void Choose(std::string_view dropdown, int option);

  static GameMgr& Game() { return GameMgr::Instance(); }

 private:
  void Click(const Node& node);
};
