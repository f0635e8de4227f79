// What the tower panel's two views say.

#include "core/custom_colors.h"
#include "engine/assets/sprite.h"
#include "engine/base/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/records/language.h"
#include "items/shop/store.h"
#include "tower/mode/tower_panel.h"
#include "tower/specials/tower_special.h"
#include "tower/tower.h"

namespace {

using Rows = std::array<std::string, 4>;

// The order of the four strings must match the order of the labels, since both refreshes below
// pair row i with label i. The range stays in hundredths of a unit, so 2.5 units are shown as 250.
Rows RowsOf(int attack, float interval, int range, int count) {
  return {std::to_string(attack), F2(interval) + "s", std::to_string(range), std::to_string(count)};
}

// Having exactly the price counts as enough: 50 points against a price of 50 takes the second
// colour. The colour is judged only at this call, so it has to be called again after the points
// change.
void ShowPrice(Text* label, int price) {
  label->Set(std::to_string(price));
  label->color = StoreMgr::Instance()->StorePoint() < price ? Color::Hex(0xff5a5a) : Color::Hex(0x7be495);
}

}  // namespace

// The label at i belongs to the config at i. With 2 standing, a limit of 5 reads "2/5", while a
// limit of 0 or below means no limit and reads "x2".
void TowerModPanelCtrl::RefreshAllBuyCountText() const {
  for (int i = 0; i < Count(towerScobjs); ++i) {
    const int standing = Standing(towerScobjs[i]->TowerID);
    const int limit = towerScobjs[i]->MaxLimitedCount;
    towerLimitedPurchase[i]->Set(limit > 0 ? Format("{0}/{1}", standing, limit) : Format("x{0}", standing));
  }
}

void TowerModPanelCtrl::RefreshSelectTowerInfo(int index, float time) {
  curSelectIndex = index;
  // A tower that is not built yet has no bonuses, so the figures come straight from the config at
  // level 1.
  const TowerLevel first = towerScobjs[index]->At(1, CurIsPowered);
  TowerName->Set(first.name);
  TowerDescription->Set(first.description);
  const Rows rows = RowsOf(first.attack, first.interval, first.range, first.bullets);
  for (int i = 0; i < Count(rows); ++i) TowerAttributeText[i]->Set(rows[i]);
  ShowPrice(TowerPTRequire, first.price);
  ResizeRangeCircle(circleIndicator, InUnits(first.range), time);
}

void TowerModPanelCtrl::RefreshSelectTowerInfo() const {
  const Tower& tower = *curTower;
  const Rows now = RowsOf(tower.Attack, tower.AtkInterval, tower.range, tower.bulletCount);
  const Rows next = RowsOf(tower.NextAttack, tower.NextInterval, tower.NextRange, tower.NextBullet);
  for (int i = 0; i < Count(now); ++i) {
    const std::string preview = CustomColors::ColorfulText("=>" + next[i], CustomColors::color_LightBlue);
    SelectTowerAttri[i]->Set(tower.IsMaxLevel() ? now[i] : now[i] + preview);
  }
  ShowPrice(SelectTUpTowerPt, tower.buyRequirePt);
  // Has to come after `ShowPrice`, which has just written the 99 that `RefreshInfo` gives a tower
  // at its top level.
  if (tower.IsMaxLevel()) SelectTUpTowerPt->Set("");
  SelectTSeTowersellPt->Set(std::to_string(tower.sellPt));

  SelectIcon->sprite = NeedSprite(tower.ID + "Icon");
  SelectTowerName->Set(tower.Name);
  SelectTowerDes->Set(tower.Description);
  ShowSpecials();
}

void TowerModPanelCtrl::ShowSpecials() const {
  const auto& specials = curTower->TowerSpecials();
  for (int i = 0; i < Count(PowerSpDes); ++i) {
    // Slots beyond the drawn specials are hidden through their parent, so old text left in them is
    // not seen.
    PowerSpDes[i]->node->Parent()->SetActive(i < Count(specials));
    if (i < Count(specials))
      PowerSpDes[i]->Set(Format("【{0}】：{1}", specials[i]->GetTowerSpName(), specials[i]->GetTowerSpDes()));
  }
}

void TowerModPanelCtrl::ShowTargetMode() const {
  AtkModChange->node->ChildAs<Text>(0)->Set(curTower->ATKBossFirst ? Localized("攻击Boss", "Boss")
                                                                   : Localized("随机攻击", "Random"));
}
