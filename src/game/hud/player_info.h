#pragma once

#include <vector>

#include "core/singletons.h"
#include "engine/base/math.h"

class Bar;
class Box;
class Button;
class Image;
class Rouge_Item;
class Text;
struct Gauge;
enum class StatName;

/// The player's part of the HUD: the portrait, health and experience, the stat list, the items' tiles and the ranking
/// of their damage.
class PlayerInfoMgr final : public SingletonMonoDes<PlayerInfoMgr> {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void OnFrame() override;

  /// Gives the item a row in the damage ranking.
  void AddDamageIcon(Rouge_Item* item);
  /// Puts an item's tile into their row.
  void AddItemCD(Node* tile);
  void ShakePlayerAvator(float duration);

  /// Slide the stat list and the ranking out of sight, or back.
  void HidePlayerStat();
  void HideDmgIcon();

  /// A marker for the player's immunity, which waits off screen.
  Box* InnumShiled = nullptr;
  /// The row of tiles.
  Node* PlayerExtraStats = nullptr;

 private:
  struct RankingRow {
    Rouge_Item* item = nullptr;
    Node* node = nullptr;
  };

  void ChangeMaxHp(Gauge hp);
  void ChangeCurrentHp(Gauge hp);
  void ShowHp(Gauge hp) const;
  void ChangeExpText(Gauge exp);
  void OnLevelChanged();
  void UpdatePlayerStat(StatName stat);
  void SortItem();
  void UpdateItem() const;

  Image* Avator = nullptr;
  Bar* HpSlider = nullptr;
  Box* HpRect = nullptr;
  Text* HpText = nullptr;
  Bar* ExpSlider = nullptr;
  Text* ExpText = nullptr;
  Text* LvText = nullptr;
  /// Where the portrait's frame rests.
  Vec2 oPos = kZero;

  Node* PlayerStats = nullptr;
  /// Row i shows stat i + 1 in its first child.
  Node* playerInfoCountent = nullptr;
  Button* HideInfoBtn = nullptr;
  bool isOpen = true;

  Node* DamageIconTr = nullptr;
  Node* DamageIconContent = nullptr;
  Button* HideDamageIcon = nullptr;
  bool isHide = false;
  /// In rank order, as of the last sort.
  std::vector<RankingRow> ranking_;
  float timer = 0;
  int freshCount = 0;

  /// One of the two lists is sliding.
  bool isAnim = false;
};
