#pragma once

#include <array>

#include "core/singletons.h"
#include "engine/base/signal.h"
#include "game/ui/slide.h"

class Button;
class Text;

/// The first scene: it starts the game up, and leads to character select. Its first child is the menu.
class MainPageCtrl final : public SingletonMonoDes<MainPageCtrl> {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

  void StartGame();

  // One panel is open at a time. It holds the lock from the start of its way in to the end of its way out.
  bool CanOpenNewPage() const { return currentPageID.Empty(); }
  /// The class of the open panel; empty when none is.
  Name CurrentPageID() const { return currentPageID; }
  bool IsOpen(const Component& panel) const { return currentPageID == panel.ClassName(); }
  /// Slides the panel's node in; false while any panel holds the lock.
  bool OpenPage(const Component& panel);
  /// Slides it out, if it is open.
  void ClosePage(const Component& panel, float closedY = kPanelClosedY);

  /// Raised by the settings panel.
  Signal<> OnLanguageChange;

 private:
  void ChangeBtnText();
  void EnterCharacterSelect();

  Button* PlayButtons = nullptr;
  Button* ExitButtons = nullptr;
  Text* Version = nullptr;
  /// Play, settings, achievements, codex, upgrades, quit.
  std::array<Text*, 6> BtnTexts{};

  /// The class of the open panel.
  Name currentPageID;
  bool isStart = false;
  /// Since Play was pressed.
  float timer = 0;
};
