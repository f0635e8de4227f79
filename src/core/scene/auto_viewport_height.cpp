/*
 * Resizes the box whenever the children change. A width depends on the number of columns, so it
 * divides by the entries in a column, and a height by those in a row.
 */
#include "core/scene/auto_viewport_height.h"

#include "engine/assets/fields.h"
#include "engine/ui/layout.h"

namespace {

constexpr int kSpareLines = 2;

// For 10 entries, 3 to a line, a cell of 100, spacing of 10 and extra of 20, there are 3 full
// lines: 20 + 100 * 5 + 10 * 2 = 540. The spare lines also cover the begun line that the division
// drops.
float LengthOfLines(int count, int perLine, float cell, float spacing, float extra) {
  if (count <= perLine) return 0;
  const int lines = count / perLine;
  return extra + cell * (lines + kSpareLines) + spacing * (lines - 1);
}

}  // namespace

void AutoViewPortHeight::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(XCountPerPage, YCountPerPage, ChangeX, ChangeY, XOffSet, YOffSet);
  fields.Check(XCountPerPage >= 1, "XCountPerPage", "must be 1 or more");
  fields.Check(YCountPerPage >= 1, "YCountPerPage", "must be 1 or more");
}

void AutoViewPortHeight::OnChildrenChanged() { SetSize(node->ChildCount()); }

void AutoViewPortHeight::SetSize(int count) {
  Box* box = node->Get<Box>();
  const GridLayout* grid = node->Get<GridLayout>();
  if (!box || !grid) return;
  const Vec2 extra = Vec2(XOffSet, YOffSet) + grid->padding.Total();
  if (ChangeX) box->SetWidth(LengthOfLines(count, YCountPerPage, grid->cell.x, grid->spacing.x, extra.x));
  if (ChangeY) box->SetHeight(LengthOfLines(count, XCountPerPage, grid->cell.y, grid->spacing.y, extra.y));
}

REGISTER_CLASS(AutoViewPortHeight);
