#include "combat/grid/cell_kind.h"
#include "combat/grid/grid_manager.h"
#include "enemies/enemy.h"

namespace {

/// Bounces back the enemies that walk into it. The player passes.
class Grid_Wall final : public GridFuncs {
 public:
  void OnEnemiesEnterGrid(Entity& enemy) override { PushBack(enemy, 1); }

  void OnEnemiesStayGrid(Entity& enemy, float deltaTime) override {
    enemy.CurrentGridTimer += deltaTime;
    if (enemy.CurrentGridTimer >= kPatience) PushBack(enemy, 0.5f);
  }

 private:
  static constexpr float kPatience = 0.34f;
  static constexpr float kPush = 0.2f;

  static void PushBack(Entity& enemy, float knock) {
    enemy.node->Move(-kPush * enemy.CurrentDirection);
    enemy.OnKnock(knock, -enemy.CurrentDirection);
  }
};
REGISTER_CLASS(Grid_Wall);

/// Enemies slide on the way that they came in, the faster the less grip they have, until something stops them.
class Grid_Ice final : public GridFuncs {
 public:
  void OnEnemiesEnterGrid(Entity& enemy) override { SlideOf(enemy) = enemy.CurrentDirection; }

  void OnEnemiesStayGrid(Entity& enemy, float deltaTime) override {
    const float speed = enemy.MoveSpeed() * enemy.moveSpeedBouns * kSlipperiness / enemy.Grip();
    const Vec2 next = enemy.Position() + SlideOf(enemy) * (speed * deltaTime);
    if (GridCtrl::Instance()->IsWalkableInMap(next)) return enemy.node->SetPosition(next);
    enemy.LeaveGrid();
    OnEnemiesExitGrid(enemy);
  }

  void OnEnemiesExitGrid(Entity& enemy) override {
    SlideOf(enemy) = kZero;
    enemy.ChangeToNormalActionMode();
  }

 private:
  static constexpr float kSlipperiness = 8;

  static Vec2& SlideOf(Entity& enemy) { return enemy.node->Get<Rouge_Enemy>()->forceDirection; }
};
REGISTER_CLASS(Grid_Ice);

}  // namespace
