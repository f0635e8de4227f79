#pragma once

#include "core/singletons.h"
#include "engine/base/ordered_map.h"
#include "tower/tower_config.h"

class Button;
class Entity;
class Image;
class Text;
class Tower;

/// Makes its map a tower-defence map. It drives the towers, and is the panel in which they are built, raised and sold:
/// a click on a base opens the catalogue or the view of its tower, and slows the game meanwhile.
class TowerModPanelCtrl final : public SingletonMonoDes<TowerModPanelCtrl> {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void OnClickTowerBase(Node* base, bool powered);
  /// Selects an entry of the catalogue; its range circle takes `time` seconds to follow.
  void RefreshSelectTowerInfo(int index, float time);
  void OnBuyTower();
  void UpTower();
  void SellTower();
  void ClosePanel();

  /// How many towers of a kind stand.
  int Standing(const std::string& towerId) const;
  /// A range, from the hundredths in which towers keep it.
  float InUnits(int range) const { return range / 100.f * ScaleMult; }

  /// Of the defended base.
  int MaxHp = 100;
  float ScaleMult = 1;
  float TowerSpdBouns = 1;

  /// The boss writes both.
  bool BossApear = false;
  Entity* Boss = nullptr;

  /// The catalogue, and the tower on each base.
  std::vector<const TowerScobj*> towerScobjs;
  OrderedMap<Node*, Tower*> TowerDics;

  /// From the click on a base until the panel is out of sight again.
  bool isOpen = false;
  /// While it slides.
  bool isAnim = false;
  /// The base that it is open for.
  Node* curObj = nullptr;

 private:
  void InitAllTower();
  void AddCatalogueEntry(const TowerScobj& config);
  void ChangeTheRun();
  void OnGameOver();

  void OpenBaseUnderPointer();
  /// Hides the view beyond the screen's edge that keeps the base in sight, and gives the height at which it shows.
  float PlaceView(Node& view, float baseBottom);
  void OnClosed();
  void ToggleTargetMode();
  void LightLevelMarks(int level) const;

  // In tower_views.cpp.
  void RefreshSelectTowerInfo() const;
  void RefreshAllBuyCountText() const;
  void ShowSpecials() const;
  void ShowTargetMode() const;

  // The catalogue. Both views have four rows of numbers: attack, interval, range and count.
  Node* EmptyPanel = nullptr;
  Node* BtnTr = nullptr;
  Text* TowerName = nullptr;
  Text* TowerDescription = nullptr;
  std::vector<Text*> TowerAttributeText;
  Text* TowerPTRequire = nullptr;
  Button* BuyTowerBtn = nullptr;
  Button* CloseBtn1 = nullptr;
  std::vector<Text*> towerLimitedPurchase;
  Node* circleIndicator = nullptr;
  int curSelectIndex = 0;

  // The view of a tower.
  Node* FullPanel = nullptr;
  Image* SelectIcon = nullptr;
  Text* SelectTowerName = nullptr;
  Text* SelectTowerDes = nullptr;
  std::vector<Text*> SelectTowerAttri;
  std::vector<Text*> PowerSpDes;
  Button* SelectTUpTowerBtn = nullptr;
  Text* SelectTUpTowerPt = nullptr;
  Button* SelectTSellTowerBtn = nullptr;
  Text* SelectTSeTowersellPt = nullptr;
  Button* AtkModChange = nullptr;
  Button* CloseBtn2 = nullptr;
  Tower* curTower = nullptr;

  /// The open view is the catalogue.
  bool isEmpty = false;
  bool CurIsPowered = false;
  bool runEnded_ = false;
  /// Where the open view goes back to.
  float hiddenY_ = 0;
};
