/*
 * Draws a pooled line that lengthens from one point to another over a count of frame ticks.
 * CreateLinerender drops an earlier line, takes a new one and puts MoveLineRender on the frame
 * loop; that step moves the far end until the count is full, then cancels its own timer and
 * returns the line. The factory shares ownership of the managers it makes, and stops their timers
 * and lets go of them on the events it listens to.
 */
#include "combat/lasers/growing_lines.h"

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/loop/timers.h"
#include "engine/render/line_renderer.h"

namespace {

constexpr float kTicksPerSecond = 60;

}  // namespace

void LineRenderMgr::CreateLinerender(Vec2 start, Vec2 end, const PoolKey& key, float width, float delay) {
  RemoveLine();
  ReturnLineRender();
  line = TakePooled<LineRenderer>(key);
  if (!line) return;
  startPos = start;
  endPos = end;
  maxWidth = width;
  frameCount = 0;
  // Half a second gives 30 ticks, and a delay of 0 still gives one.
  lineRenderFrame = std::max(1, Cut(delay * kTicksPerSecond));
  line->SetPoint(0, start);
  line->SetWidth(width);
  line->node->SetActive(true);
  // Registered before the first step below, because a line of one tick ends within that step,
  // which must find the timer to cancel it.
  TimerManager::Instance().doFrameLoop(1, {this, &LineRenderMgr::MoveLineRender});
  MoveLineRender();
}

void LineRenderMgr::MoveLineRender() {
  if (!line) return RemoveLine();
  line->SetPoint(1, Lerp(startPos, endPos, Share(++frameCount, lineRenderFrame)));
  if (frameCount < lineRenderFrame) return;
  RemoveLine();
  ReturnLineRender();
}

void LineRenderMgr::ExploseLinerender() {
  if (line) line->SetWidth(maxWidth * Share(frameCount, lineRenderFrame));
}

void LineRenderMgr::SetLineRenderColor(Color startcolor, Color endcolor) {
  if (!line) return;
  line->startColor = startcolor;
  line->endColor = endcolor;
}

void LineRenderMgr::ReturnLineRender() {
  if (line) ReturnToPool(line.Get());
  line = nullptr;
}

void LineRenderMgr::RemoveLine() {
  CancelTimer({this, &LineRenderMgr::ExploseLinerender});
  CancelTimer({this, &LineRenderMgr::MoveLineRender});
}

Line_Factorty::Line_Factorty() {
  for (const auto* end : {&Events::GameLost, &Events::GameWon, &Events::RestartGame, &Events::ReturnToMainPage}) {
    Listen(*end, {this, &Line_Factorty::RemoveAllLine});
  }
}

std::shared_ptr<LineRenderMgr> Line_Factorty::Create() {
  return lineMgrs.emplace_back(std::make_shared<LineRenderMgr>());
}

void Line_Factorty::RemoveAllLine() {
  for (const auto& manager : std::exchange(lineMgrs, {})) manager->RemoveLine();
}
