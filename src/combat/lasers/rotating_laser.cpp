/*
 * Turns a line about a fixed centre and hits the enemies on it at each timer tick. Init stores the
 * sweep, sets both ends and starts the timer; Rotate advances the angle in that stored copy,
 * redraws, strikes and counts the time.
 */
#include "combat/lasers/rotating_laser.h"

#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/render/line_renderer.h"

namespace {

constexpr int kTickMs = 20;
constexpr float kTickSeconds = kTickMs / 1000.f;
constexpr int kMostTargets = 50;

}  // namespace

void RotateLaser::Init(const Sweep& sweep) {
  sweep_ = sweep;
  timer = 0;
  render = node->GetOrAdd<LineRenderer>();
  render->SetPoint(0, sweep.center);
  render->SetPoint(1, End());
  node->SetActive(true);
  Every(kTickMs, {this, &RotateLaser::Rotate});
}

Vec2 RotateLaser::End() const { return sweep_.center + StaticFunc::GetDir(sweep_.angle) * sweep_.length; }

void RotateLaser::Rotate() {
  // The default 360 degrees a second makes 7.2 degrees a tick.
  sweep_.angle += sweep_.rotatSpd * kTickSeconds;
  render->SetPoint(1, End());
  std::array<RayHit, kMostTargets> buffer;
  EnemyCtrl::CheckEnemiesLineHit(sweep_.center, End(), buffer, sweep_.dmg);
  if ((timer += kTickSeconds) < sweep_.seconds) return;
  // Stopped before the node is pooled, or the ticks would go on striking.
  CancelTimer({this, &RotateLaser::Rotate});
  ObjectPool::Instance().CollectObject(node);
}

REGISTER_CLASS(RotateLaser);
