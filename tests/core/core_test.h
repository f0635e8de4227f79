#pragma once

#include "core/loop/update_loop.h"
#include "game/hub/game_manager.h"
#include "support/engine_test.h"

/// An engine with the update loop running, and a trace for callbacks to write in.
class CoreTest : public EngineTest {
 protected:
  CoreTest() { AddContent(Table::Scenes, "Nowhere: {}"); }

  Handler<> Note(const std::string& text) {
    return {&owner, [this, text] { trace += text; }};
  }
  /// What has been noted since the last call.
  std::string Trace() { return std::exchange(trace, ""); }

  /// Leaves the scene as the game does, calling `duringWipe` while the old one is still there.
  void ChangeScene(const std::function<void()>& duringWipe = [] {}) {
    GameMgr::Instance().ExitSceneEvent();
    duringWipe();
    GameMgr::Instance().EnterSceneEvent();
    LoadScene("Nowhere");
  }

  ObjectUpdateMgr* loop = NewNode("Loop")->Add<ObjectUpdateMgr>();
  Object owner;
  std::string trace;
};
