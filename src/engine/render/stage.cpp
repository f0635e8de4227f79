#include "engine/render/stage.h"

#include "engine/assets/engine_settings.h"
#include "engine/render/camera.h"
#include "engine/render/light_field.h"
#include "engine/render/renderer.h"
#include "engine/render/vignette.h"
#include "engine/scene/node.h"
#include "engine/ui/screen_ui.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// Makes room at the low end of `key` for a signed value, held to what fits.
void Push(std::uint64_t& key, int bits, int value) {
  const int half = 1 << (bits - 1);
  key = key << bits | static_cast<std::uint64_t>(std::clamp(value, -half, half - 1) + half);
}

std::uint64_t SortKey(const Renderer& renderer, int layer, bool sortedByY) {
  constexpr float kStepsPerUnit = 256;
  const Node* body = renderer.sortWith ? renderer.sortWith : renderer.node;
  auto key = static_cast<std::uint64_t>(layer);
  Push(key, 26, sortedByY ? Cut(-body->Position().y * kStepsPerUnit) : 0);
  Push(key, 18, renderer.order);
  Push(key, 10, renderer.Page());
  return key;
}

/// A vignette that is laid into the ground below it, shading what is drawn before it, instead of being drawn.
const Vignette* VeilAmong(auto from, auto to) {
  for (; from != to; ++from) {
    if (const auto* vignette = dynamic_cast<const Vignette*>(from->renderer)) return vignette;
  }
  return nullptr;
}

/// Shades what the list holds from `first` on. A ground's still pictures lie at the very back and are opaque, so their
/// points let the background, which is the vignette's colour, through where it would cover them.
void Veil(const Vignette& vignette, DrawList& list, std::size_t first, int firstBatch) {
  // The first points may have joined the batch before.
  const auto batches = std::span(list.Batches()).subspan(std::max(firstBatch - 1, 0));
  const std::span<DrawList::Point> points = list.PointsFrom(first);
  for (const DrawList::Batch& batch : batches) {
    const auto from = std::max<std::size_t>(batch.firstPoint, first);
    const std::size_t end = batch.firstPoint + batch.pointCount;
    if (end <= from) continue;
    vignette.Veil(list.view, points.subspan(from - first, end - from), list.StillOn(batch.page) != nullptr);
  }
}

}  // namespace

Stage::Stage() {
  const EngineSettings& settings = EngineSettings::Current();
  for (const std::string& name : settings.sortingLayers) {
    layers_.push_back({name, Lists(settings.sortedByY, name), Lists(settings.litLayers, name)});
  }
}

void Stage::Add(Renderer& renderer) {
  renderer.stage_ = this;
  renderer.serial_ = nextSerial_++;
  renderers_.push_back(&renderer);
  bounds_.emplace_back();
  stale_.push_back(true);
  renderer.slot_ = Count(renderers_) - 1;
}

void Stage::Remove(Renderer& renderer) {
  if (renderer.slot_ < 0) return;
  const int slot = renderer.slot_;
  renderers_[slot] = renderers_.back();
  renderers_[slot]->slot_ = slot;
  bounds_[slot] = bounds_.back();
  stale_[slot] = stale_.back();
  renderers_.pop_back();
  bounds_.pop_back();
  stale_.pop_back();
  renderer.slot_ = -1;
  renderer.stage_ = nullptr;
}

int Stage::LayerIndex(Name layer) const {
  for (int i = 0; i < Count(layers_); ++i) {
    if (layers_[i].name == layer) return i;
  }
  return -1;
}

void Stage::Draw(DrawList& list) {
  list.Clear();
  if (const Camera* camera = Camera::Main()) list.background = camera->background;
  list.view = Camera::MainView();
  DrawWorld(list);
  list.view = {};
  const int worldBatches = Count(list.Batches());
  DrawScreenUi(list);
  list.JoinBatches(worldBatches);
}

void Stage::Collect(const Rect& area) {
  queue_.clear();
  queuedSlots_.clear();
  for (int slot = 0; slot < Count(renderers_); ++slot) {
    Renderer* renderer = renderers_[slot];
    const std::uint32_t moves = renderer->node->Moves();
    if (stale_[slot] || renderer->boundsMoves_ != moves) {
      bounds_[slot] = renderer->Bounds();
      renderer->boundsMoves_ = moves;
      stale_[slot] = false;
    }
    if (!bounds_[slot].Meets(area)) continue;
    if (!renderer->visible || (renderer->looseBounds_ && !renderer->Near(area))) continue;
    if (renderer->sortingLayer != renderer->resolvedLayer_) {
      renderer->layer_ = std::max(0, LayerIndex(renderer->sortingLayer));
      renderer->resolvedLayer_ = renderer->sortingLayer;
    }
    const int layer = renderer->layer_;
    queue_.push_back({SortKey(*renderer, layer, layers_[layer].sortedByY), renderer->serial_, layer, renderer});
    queuedSlots_.push_back(slot);
  }
  Sort();
  Reslot();
}

void Stage::Sort() {
  const auto before = [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.serial < b.serial;
  };
  // The queue comes in last frame's order, so most of it is in place: sliding each entry back past the few that now
  // belong after it is cheaper than sorting afresh. Past a budget of slides the change is large, and sorting wins.
  constexpr int kSlidesPerEntry = 8;
  int budget = kSlidesPerEntry * Count(queue_);
  for (std::size_t i = 1; i < queue_.size() && budget >= 0; ++i) {
    const Entry entry = queue_[i];
    std::size_t place = i;
    for (; place > 0 && before(entry, queue_[place - 1]); --place, --budget) queue_[place] = queue_[place - 1];
    queue_[place] = entry;
  }
  if (budget < 0) std::sort(queue_.begin(), queue_.end(), before);
}

void Stage::Reslot() {
  queuedBounds_.clear();
  for (const Entry& entry : queue_) queuedBounds_.push_back(bounds_[entry.renderer->slot_]);
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Place(*queue_[i].renderer, queuedSlots_[i], queuedBounds_[i]);
  }
}

void Stage::Place(Renderer& renderer, int slot, const DrawnArea& bounds) {
  renderers_[slot] = &renderer;
  renderer.slot_ = slot;
  bounds_[slot] = bounds;
  stale_[slot] = false;
}

void Stage::DrawWorld(DrawList& list) {
  const Rect shown = list.Visible();
  Collect(shown);
  const LightField light(lights, list.view);

  // The lit layers at the very back fill the picture. Where they hide the background they are lit point by point, the
  // ground being cut along the light's cells. Elsewhere light is laid over them as a whole, background and all. A lit
  // layer further up has bright ones showing through it, and its small pieces are tinted one by one.
  auto entry = queue_.begin();
  const auto firstBright = std::find_if(layers_.begin(), layers_.end(), [](const Layer& layer) { return !layer.lit; });
  const auto back =
      std::find_if(entry, queue_.end(), [&](const Entry& each) { return each.layer >= firstBright - layers_.begin(); });
  list.opaque = std::any_of(entry, back, [&](const Entry& each) { return each.renderer->Covers(shown); });
  const Vignette* veil = list.opaque ? VeilAmong(entry, back) : nullptr;
  list.lightCells = veil ? kShadeCells : light.Cells();
  if (veil) {
    list.veiled = true;
    list.background = veil->color;
  }
  for (; entry != back; ++entry) {
    if (entry->renderer == veil) {
      veil = nullptr;
      continue;
    }
    const std::size_t first = list.Points().size();
    const int firstBatch = Count(list.Batches());
    entry->renderer->Draw(list);
    if (list.opaque) light.Tint(list.PointsFrom(first));
    if (veil) Veil(*veil, list, first, firstBatch);
  }
  list.lightCells = Vec2i(1, 1);
  if (!list.opaque) light.Cover(list);

  for (; entry != queue_.end(); ++entry) {
    const std::size_t first = list.Points().size();
    entry->renderer->Draw(list);
    if (layers_[entry->layer].lit) light.Tint(list.PointsFrom(first));
  }
}
