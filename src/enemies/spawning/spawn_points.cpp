#include "enemies/manager/enemy_manager.h"
#include "engine/scene/node.h"

namespace {

/// Its children mark where enemies come from.
class SpawnPoints final : public Component {
 public:
  void OnStart() override {
    for (const Node* point : node->Children()) EnemyCtrl::Instance()->spawnPoints.push_back(point->Position());
  }
};
REGISTER_CLASS(SpawnPoints);

}  // namespace
