#include "combat/grid/grid_manager.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"

namespace {

/// Hides its node at first, and later shows it and has the grid read the cells under it again.
class ChangeWakeable final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(delay, radius);
  }

  void OnStart() override {
    node->SetActive(false);
    After(delay, {this, &ChangeWakeable::Appear});
  }

 private:
  void Appear() {
    node->SetActive(true);
    if (GridCtrl* map = GridCtrl::Instance()) map->AddGridInfo(node->Position(), radius);
  }

  /// Milliseconds of game time. The grid is built at 200.
  int delay = 0;
  float radius = 0;
};
REGISTER_CLASS(ChangeWakeable);

}  // namespace
