#pragma once

#include <memory>
#include <vector>

#include "core/pool/object_pool.h"
#include "engine/base/color.h"

class LineRenderer;

/// Grows a pooled line from one point to another, and then returns it.
class LineRenderMgr final : public Object {
 public:
  /// It takes 60 timer ticks for each second of `delay`, and at least one.
  void CreateLinerender(Vec2 start, Vec2 end, const PoolKey& key, float width, float delay);
  void MoveLineRender();
  /// Makes the line as much of its full width as it has grown.
  void ExploseLinerender();
  void SetLineRenderColor(Color startcolor, Color endcolor);
  void ReturnLineRender();
  /// Stops it where it is.
  void RemoveLine();

 private:
  Ref<LineRenderer> line;
  Vec2 startPos = kZero, endPos = kZero;
  float maxWidth = 0;
  int frameCount = 0;
  int lineRenderFrame = 30;
};

/// Keeps the line managers until the run ends.
class Line_Factorty final : public Singleton<Line_Factorty>, public IFactory<LineRenderMgr> {
 public:
  Line_Factorty();

  std::shared_ptr<LineRenderMgr> Create() override;
  void RemoveAllLine();

  std::vector<std::shared_ptr<LineRenderMgr>> lineMgrs;
};
