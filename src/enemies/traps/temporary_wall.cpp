#include "combat/grid/grid_manager.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/physics/collider.h"

namespace {

/// Blocks the cells under its collider for a while.
class Trap_Wall final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(duration);
  }

  void OnEnable() override {
    // A collider that is there while the grid is built would become a part of the ground, and block it for good.
    SetBlocking(false);
    RiseIfPossible();
  }

  void OnFrame() override { RiseIfPossible(); }

 private:
  static constexpr float kScalePerRadius = 2.1f;

  void SetBlocking(bool blocking) {
    standing_ = blocking;
    for (Collider* collider : node->GetAll<Collider>()) collider->SetEnabled(blocking);
  }

  void RiseIfPossible() {
    GridCtrl* map = GridCtrl::Instance();
    if (standing_ || !map || !map->IsInit) return;
    SetBlocking(true);
    grids = map->AddGridInfo(node->Position(), node->Scale().x / kScalePerRadius);
    After(Cut(duration * 1000), {this, &Trap_Wall::Die});
  }

  void Die() {
    GridCtrl::Instance()->RemoveGridInfo(std::exchange(grids, {}));
    node->SetActive(false);
  }

  float duration = 30;
  /// The entries that it has put on the cells.
  std::vector<Grid*> grids;
  bool standing_ = false;
};
REGISTER_CLASS(Trap_Wall);

}  // namespace
