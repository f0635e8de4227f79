/*
 * Picks one layout on creation and activates it. The derived types differ only in the field names
 * under which their content lists the layouts; each `Describe` fills the shared members and then
 * has them checked under those names.
 */
#include "enemies/maps/layout_picker.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

void LayoutPicker::OnCreate() {
  // The condition covers both tests, so `RandomOf` is not reached with an empty list.
  chosen = GameMgr::Instance().NoBarrierMode || maps.empty() ? nobarrierMap : RandomOf(maps);
  if (chosen) chosen->SetActive(true);
}

void LayoutPicker::CheckLayouts(const Fields& fields, const char* mapsField, const char* barrierFreeField) const {
  fields.Check(!maps.empty(), mapsField, "is needed");
  fields.Check(nobarrierMap != nullptr, barrierFreeField, "is needed");
}

namespace {

struct MapDungenoEvents final : LayoutPicker {
  void Describe(Fields& fields) override {
    LayoutPicker::Describe(fields);
    FIELDS(maps, nobarrierMap);
    CheckLayouts(fields, "maps", "nobarrierMap");
  }
};
REGISTER_CLASS(MapDungenoEvents);

struct DungenoEvent final : LayoutPicker {
  void Describe(Fields& fields) override {
    LayoutPicker::Describe(fields);
    FIELDS(maps);
    fields("NoBarrierMode", nobarrierMap);
    CheckLayouts(fields, "maps", "NoBarrierMode");
  }
};
REGISTER_CLASS(DungenoEvent);

struct WinterMapEvent final : LayoutPicker {
  void Describe(Fields& fields) override {
    LayoutPicker::Describe(fields);
    FIELDS(Map);
    fields("NoBarrierMap", nobarrierMap);
    // The single layout becomes a list of one, which `OnCreate` can draw from. This must precede
    // the check, which looks at `maps`.
    if (Map) maps = {Map};
    CheckLayouts(fields, "Map", "NoBarrierMap");
  }

  Node* Map = nullptr;
};
REGISTER_CLASS(WinterMapEvent);

}  // namespace
