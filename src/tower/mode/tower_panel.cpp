/*
 * Fills the catalogue of towers and runs the panel that opens on a clicked base: the catalogue if
 * the base is empty, otherwise the view of its tower. A click records the base and its tower in
 * curObj and curTower, which the buy, upgrade, sell and target buttons then work on. Opening takes
 * the HUD's panel lock and slows the game, and both are given back only when the view has slid
 * out. isAnim marks a slide in progress, during which the panel neither opens nor closes.
 */
#include "tower/mode/tower_panel.h"

#include "core/audio/audio_manager.h"
#include "core/geometry/layers.h"
#include "engine/assets/fields.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "game/ui/slide.h"
#include "items/shop/store.h"
#include "tower/tower.h"

namespace {
/// A view rises from below the screen's edge until its top is here.
constexpr float kShownY = 400;
/// A view from above stops with its top this far down, below the HUD's top row and its buttons, and above the player.
constexpr float kDroppedTopBelow = 110;
/// How far below its point a base shows on the screen.
constexpr float kBaseReachBelow = 70;
constexpr float kViewSlideSeconds = 0.5f;
constexpr float kSlowMotion = 0.1f;
}  // namespace

REGISTER_CLASS(TowerModPanelCtrl);

void TowerModPanelCtrl::Describe(Fields& fields) {
  constexpr int kRows = 4;
  SingletonMonoDes::Describe(fields);
  FIELDS(MaxHp, ScaleMult, TowerSpdBouns);
  FIELDS(EmptyPanel, BtnTr, TowerName, TowerDescription, TowerAttributeText, TowerPTRequire, BuyTowerBtn, CloseBtn1);
  FIELDS(FullPanel, SelectIcon, SelectTowerName, SelectTowerDes, SelectTowerAttri, PowerSpDes, SelectTUpTowerBtn,
         SelectTUpTowerPt, SelectTSellTowerBtn, SelectTSeTowersellPt, AtkModChange, CloseBtn2);
  fields.Check(Count(TowerAttributeText) == kRows && Count(SelectTowerAttri) == kRows, "TowerAttributeText",
               "and SelectTowerAttri need four rows each");
}

void TowerModPanelCtrl::InitAllTower() {
  for (const std::string& id : GameMgr::Instance().versionScobj->AddTowers) {
    // An id without a config is passed over, so an entry's index can differ from its place in
    // AddTowers.
    if (const auto* config = NeedConfig<TowerScobj>(id + "_sc")) AddCatalogueEntry(*config);
  }
  BuyTowerBtn->clicked.Add({this, &TowerModPanelCtrl::OnBuyTower});
  SelectTUpTowerBtn->clicked.Add({this, &TowerModPanelCtrl::UpTower});
  SelectTSellTowerBtn->clicked.Add({this, &TowerModPanelCtrl::SellTower});
  AtkModChange->clicked.Add({this, &TowerModPanelCtrl::ToggleTargetMode});
  for (Button* close : {CloseBtn1, CloseBtn2}) close->clicked.Add({this, &TowerModPanelCtrl::ClosePanel});
  RefreshAllBuyCountText();
  circleIndicator = NewRangeCircle(kZero);
}

void TowerModPanelCtrl::AddCatalogueEntry(const TowerScobj& config) {
  constexpr float kCircleSeconds = 0.2f;
  // Taken before the push, so it is the entry's own place. towerScobjs and towerLimitedPurchase
  // grow by one each per call and must stay in step, since the index stands for the same tower in
  // both. The config is kept by pointer and has to outlive the panel.
  const int index = Count(towerScobjs);
  towerScobjs.push_back(&config);

  Node* entry = Instantiate(NeedTemplate("TowerSelectUI"), BtnTr);
  entry->name = config.TowerID;
  entry->Get<Image>()->sprite = NeedSprite(config.TowerID + "Icon");
  entry->Get<Button>()->clicked.Add({this, [this, index] { RefreshSelectTowerInfo(index, kCircleSeconds); }});
  towerLimitedPurchase.push_back(entry->ChildAs<Text>(0));
}

void TowerModPanelCtrl::OpenBaseUnderPointer() {
  using namespace Defult_Layer;
  const Vec2 point = Camera::Main()->ScreenToWorld(Input::Pointer());
  const Collider* base = NearestAtPoint(point, LayerMask::Of(Layer_TowerBase, Layer_PoweredTowerBase));
  if (base) OnClickTowerBase(base->node, base->node->Layer() == Layer_PoweredTowerBase);
}

void TowerModPanelCtrl::OnClickTowerBase(Node* base, bool powered) {
  constexpr float kCircleHeight = 1.25f, kCircleSeconds = 0.48f;
  UIManager* hud = UIManager::Instance();
  // Refuses before anything is changed: while some panel holds the lock, while a view is sliding,
  // or after the run has ended.
  if (!hud->CurrentPanel().Empty() || isAnim || runEnded_) return;
  isOpen = isAnim = true;
  curObj = base;
  CurIsPowered = powered;
  curTower = TowerDics.Get(base);
  isEmpty = curTower == nullptr;
  SettingMgr::Instance().SetTimeScale(kSlowMotion);
  hud->SetCurrentPanel(ClassName());

  if (isEmpty) {
    RefreshSelectTowerInfo(curSelectIndex, kCircleSeconds);
    RefreshAllBuyCountText();
    // The height follows the base's size: at a scale of 2 the circle sits 2.5 units above the
    // base's position.
    circleIndicator->SetPosition(base->Position() + kUp * kCircleHeight * base->Scale().x);
  } else {
    RefreshSelectTowerInfo();
    ShowTargetMode();
    curTower->OpenIndicator(false);
  }
  Node* view = isEmpty ? EmptyPanel : FullPanel;
  const float shownY = PlaceView(*view, Camera::Main()->WorldToScreen(base->Position()).y - kBaseReachBelow);
  // The slide runs in real time, since the slow motion set above would stretch its half second to
  // five.
  SlideToY(view, shownY, kViewSlideSeconds).RealTime().Then({this, [this] { isAnim = false; }});
}

// A view from below would cover a low base, so that one's view comes from the top.
float TowerModPanelCtrl::PlaceView(Node& view, float baseBottom) {
  Box& box = *view.Get<Box>();
  const float height = box.Size().y;
  const bool fromTop = baseBottom < kShownY;
  // The offset is the height of the view's top. For a base at 250, a view 300 high waits 300 above
  // the canvas and drops until its top is 110 below the upper edge. For a base at 600 it waits at
  // 0 and rises to 400.
  hiddenY_ = fromTop ? kCanvasSize.y + height : 0;
  box.SetOffset({box.Offset().x, hiddenY_});
  return fromTop ? kCanvasSize.y - kDroppedTopBelow : kShownY;
}

void TowerModPanelCtrl::ClosePanel() {
  // Callers needn't ask first: a panel that is shut or already sliding ignores the call.
  if (!isOpen || isAnim) return;
  isAnim = true;
  if (isEmpty) ResizeRangeCircle(circleIndicator, 0);
  if (curTower) curTower->CloseIndicator();
  SlideToY(isEmpty ? EmptyPanel : FullPanel, hiddenY_, kViewSlideSeconds)
      .RealTime()
      .Then({this, &TowerModPanelCtrl::OnClosed});
}

// The lock and the time scale go back together, or another panel could take the slow motion for the game's speed.
void TowerModPanelCtrl::OnClosed() {
  // A click that reached the view as it slid away may have opened a circle again.
  ResizeRangeCircle(circleIndicator, 0);
  if (curTower) curTower->CloseIndicator();
  curTower = nullptr;
  // Puts both views back below the lower edge, also one that left by the top.
  for (Node* view : {EmptyPanel, FullPanel}) {
    Box& box = *view->Get<Box>();
    box.SetOffset({box.Offset().x, 0});
  }
  isOpen = isAnim = false;
  if (runEnded_) return;
  UIManager::Instance()->SetCurrentPanel({});
  SettingMgr::Instance().ResumeTimeScale();
}

void TowerModPanelCtrl::OnBuyTower() {
  const TowerScobj& config = *towerScobjs[curSelectIndex];
  std::unique_ptr<Tower> kind = ::Create<Tower>(config.TowerID);
  const Template* looks = FindTemplate(config.TowerID + "Obj");
  // Class and template are both looked up before anything is placed, so a missing one leaves the
  // base and the map as they were.
  if (!kind || !looks) return LogError("the tower {0} lacks its class or its template", config.TowerID);

  // The button can still be pressed while the view slides, so a second click right after a
  // purchase ends here: the slide is on, and the base is taken.
  const bool baseIsFree = isOpen && !isAnim && !TowerDics.Contains(curObj);
  if (!baseIsFree || !config.CheckCanBuyThis(0, CurIsPowered)) return PlaySfx(Sfx::Error);

  // The node takes ownership of the tower; TowerDics only holds a plain pointer, so a tower that
  // goes must be erased from it, as SellTower does.
  auto* tower = static_cast<Tower*>(Instantiate(looks)->Add(std::move(kind)));
  TowerDics[curObj] = tower;
  tower->Init(config, CurIsPowered);
  tower->OnBulid(curObj);
  LightLevelMarks(1);
  RefreshAllBuyCountText();
  ClosePanel();
}

void TowerModPanelCtrl::UpTower() {
  StoreMgr* store = StoreMgr::Instance();
  if (!curTower || curTower->IsMaxLevel() || store->StorePoint() < curTower->buyRequirePt) return;
  // The price is paid before OnLevelUp has a chance to set the next one.
  store->ChangePt(-curTower->buyRequirePt);
  curTower->OnLevelUp();
  RefreshSelectTowerInfo();
  curTower->OpenIndicator(true);
  LightLevelMarks(curTower->Level);
}

void TowerModPanelCtrl::SellTower() {
  if (!curTower || isAnim) return;
  // curTower is cleared first, so that ClosePanel and OnClosed don't touch a tower that has been
  // sold. isEmpty stays false, so it is still the tower's view that slides away.
  Tower* sold = std::exchange(curTower, nullptr);
  TowerDics.Erase(curObj);
  LightLevelMarks(0);
  // The refund is read before OnSell, after which the tower is not used again.
  StoreMgr::Instance()->ChangePt(sold->sellPt);
  sold->OnSell();
  ClosePanel();
}

void TowerModPanelCtrl::ToggleTargetMode() {
  // After a sale there is no tower while the view slides out, and the button may still be pressed.
  if (!curTower) return;
  curTower->ATKBossFirst = !curTower->ATKBossFirst;
  ShowTargetMode();
}

// A powered base has one mark more, which is always lit.
void TowerModPanelCtrl::LightLevelMarks(int level) const {
  const Node* marks = curObj->Child(1);
  for (int i = 0; i < marks->ChildCount(); ++i)
    marks->ChildAs<SpriteRenderer>(i)->color.a = i < level + CurIsPowered ? 1 : 0;
}
