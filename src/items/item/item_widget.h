#pragma once

#include <string>
#include <string_view>

class Image;
class Node;
class Text;

/// An item's tile in the HUD's strip: its icon, a cool-down shade, a countdown and a level. While it is not shown,
/// every change to it does nothing.
class ItemWidget {
 public:
  /// Puts a blank tile with the item's icon into the strip, unless it is there already.
  void Show(const std::string& itemId);
  void Remove();
  bool Shown() const { return ItemCDStat != nullptr; }

  /// Shades the share that is left, and writes the seconds, but never less than 0.
  void ShowCountdown(float secondsLeft, float secondsInAll);
  /// Held to 0..1.
  void SetFill(float share);
  /// Replaces the countdown.
  void SetText(std::string_view text);
  void SetNumber(int number) { SetText(std::to_string(number < 0 ? 0 : number)); }
  /// The number in the corner: a level, or a count of purchases.
  void SetLevel(int level);

  Node* ItemCDStat = nullptr;
  Image* itemImage = nullptr;
  Image* itemCDImg = nullptr;
  Text* itemCDText = nullptr;
  Text* Specialtext = nullptr;

 private:
  static constexpr int kNoCountdown = -1;

  /// The countdown is set every frame, but its text changes only ten times a second.
  int shownTenths_ = kNoCountdown;
};
