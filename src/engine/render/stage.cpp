#include "engine/render/stage.h"

#include <xmmintrin.h>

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

/// Where a vignette alone shades the ground. Its cover strays by a tenth of its strongest at most between the corners.
constexpr Vec2i kVeilCells{16, 9};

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

/// `DrawnArea::Meets` for one area and many drawn areas, with one test: the grown area's minimums up to the core's
/// maximums and the core's minimums up to the grown area's maximums, in all four lanes at once. On the screen and off
/// it alternate among the renderers with no pattern to guess, so four tests in a row are mostly four guesses.
class Meeting {
 public:
  explicit Meeting(const Rect& area) : area_(_mm_loadu_ps(&area.min.x)) {}

  bool Of(const DrawnArea& drawn) const {
    const __m128 margin = _mm_set1_ps(drawn.margin), core = _mm_loadu_ps(&drawn.core.min.x);
    const __m128 minimums = _mm_movelh_ps(_mm_sub_ps(area_, margin), core);
    const __m128 maximums = _mm_movehl_ps(_mm_add_ps(area_, margin), core);
    return _mm_movemask_ps(_mm_cmple_ps(minimums, maximums)) == kAllLanes;
  }

 private:
  static constexpr int kAllLanes = 0b1111;
  __m128 area_;
};

/// Renderers and nodes lie all over memory, and with a large crowd nearly every node has moved, so the walk fetches
/// both this many slots ahead of reading them.
constexpr int kAhead = 8;
/// What a renderer's bounds read lies in its first bytes: its table of functions, and its own first fields after the
/// base's. Fetching the first and the last line of those is enough for a sprite, the commonest.
constexpr int kRendererBytes = 160;
/// Drawing reads further into a renderer: all of a sprite's. Culling fetched it into the larger caches, and the draw
/// fetches it into the nearest this many entries ahead, with the first line of its node, where the transform lies.
constexpr int kDrawnRendererBytes = 192;
constexpr int kDrawAhead = 4;
/// What a renderer reaches through its own pointers is fetched this many entries ahead, by when the renderer is in.
constexpr int kPartsAhead = 2;

}  // namespace

void Stage::Prefetch(const Slot& ahead) {
  ahead.node->PrefetchForRead();
  if (ahead.found == Slot::Found::kFromNode && !ahead.stale) return;
  const char* renderer = reinterpret_cast<const char*>(ahead.renderer);
  __builtin_prefetch(renderer);
  __builtin_prefetch(renderer + kRendererBytes - 1);
}

void Stage::PrefetchForDraw(const Entry& ahead) {
  const char* renderer = reinterpret_cast<const char*>(ahead.renderer);
  for (int line = 0; line < kDrawnRendererBytes; line += kCacheLine) __builtin_prefetch(renderer + line);
  __builtin_prefetch(ahead.renderer->node);
}

void Stage::PrefetchParts(const Renderer& ahead) {
  if (ahead.hasParts_) ahead.PrefetchParts();
}

void Stage::Refresh(Slot& kept, std::uint32_t moves) {
  if (kept.stale) {
    const std::optional<Vec2> reach = kept.renderer->NodeReach();
    kept.found = kept.renderer->boundless_ ? Slot::Found::kEverywhere
                 : reach                   ? Slot::Found::kFromNode
                                           : Slot::Found::kAsked;
    kept.reach = reach.value_or(kZero);
  }
  switch (kept.found) {
    case Slot::Found::kAsked: kept.bounds = kept.renderer->Bounds(); break;
    case Slot::Found::kFromNode: kept.bounds = Renderer::AroundNode(*kept.node, kept.reach); break;
    case Slot::Found::kEverywhere: kept.bounds = {kEverywhere}; break;
  }
  kept.moves = moves;
  kept.stale = false;
}

Stage::Stage() {
  const EngineSettings& settings = EngineSettings::Current();
  for (const std::string& name : settings.sortingLayers) {
    layers_.push_back({name, Lists(settings.sortedByY, name), Lists(settings.litLayers, name)});
  }
}

void Stage::Add(Renderer& renderer) {
  renderer.stage_ = this;
  renderer.serial_ = nextSerial_++;
  slots_.push_back({.renderer = &renderer, .node = renderer.node});
  renderer.slot_ = Count(slots_) - 1;
}

void Stage::Remove(Renderer& renderer) {
  if (renderer.slot_ < 0) return;
  const int slot = renderer.slot_;
  slots_[slot] = slots_.back();
  slots_[slot].renderer->slot_ = slot;
  slots_.pop_back();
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
  // The interface is drawn apart, so that its batches can be joined as they are added to the picture.
  list.StartPart(screen_);
  DrawScreenUi(screen_);
  list.AddJoined(screen_);
}

void Stage::Collect(const Rect& area) {
  queue_.clear();
  queuedSlots_.clear();
  const int count = Count(slots_);
  const Meeting meets(area);
  for (int slot = 0; slot < count; ++slot) {
    if (slot + kAhead < count) Prefetch(slots_[slot + kAhead]);
    Slot& kept = slots_[slot];
    if (kept.found == Slot::Found::kFromNode && !kept.stale) {
      // Finding such bounds afresh costs less than a guess at whether the node moved, which is wrong for a large share.
      kept.bounds = Renderer::AroundNode(*kept.node, kept.reach);
    } else if (kept.stale || (kept.found == Slot::Found::kAsked && kept.moves != kept.node->Moves())) {
      Refresh(kept, kept.node->Moves());
    }
    if (!meets.Of(kept.bounds)) continue;
    Renderer* renderer = kept.renderer;
    if (!renderer->visible || (renderer->looseBounds_ && !renderer->Near(area))) continue;
    if (renderer->sortingLayer != renderer->resolvedLayer_) {
      renderer->layer_ = std::max(0, LayerIndex(renderer->sortingLayer));
      renderer->resolvedLayer_ = renderer->sortingLayer;
    }
    const int layer = renderer->layer_;
    queue_.push_back({SortKey(*renderer, layer, layers_[layer].sortedByY), renderer->serial_, layer, slot, renderer});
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
    // One already in place, as most are, is neither copied out nor back.
    if (!before(queue_[i], queue_[i - 1])) continue;
    const Entry entry = queue_[i];
    std::size_t place = i;
    for (; place > 0 && before(entry, queue_[place - 1]); --place, --budget) queue_[place] = queue_[place - 1];
    queue_[place] = entry;
  }
  if (budget < 0) std::sort(queue_.begin(), queue_.end(), before);
}

void Stage::Reslot() {
  // Most of the queue stays in its slots from frame to frame: only those that moved are copied, out first and then in,
  // since they take each other's slots.
  queuedKept_.clear();
  movedTo_.clear();
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const int slot = queue_[i].slot;
    if (slot == queuedSlots_[i]) continue;
    queuedKept_.push_back(slots_[slot]);
    movedTo_.push_back(queuedSlots_[i]);
  }
  for (std::size_t i = 0; i < movedTo_.size(); ++i) Place(queuedKept_[i], movedTo_[i]);
}

void Stage::Place(const Slot& kept, int slot) {
  slots_[slot] = kept;
  kept.renderer->slot_ = slot;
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
  // Where the light is the same everywhere, the ground is cut only as finely as the vignette's smooth shade needs: the
  // rasteriser shades the blocks of pixels along every cut twice.
  const bool evenLight = light.Cells() == Vec2i(1, 1);
  list.lightCells = veil && evenLight ? kVeilCells : light.Cells();
  if (veil) {
    list.veiled = true;
    list.background = veil->color;
  }
  for (; entry != back; ++entry) {
    if (entry->renderer == veil) {
      veil = nullptr;
      continue;
    }
    if (queue_.end() - entry > kDrawAhead) PrefetchForDraw(entry[kDrawAhead]);
    if (queue_.end() - entry > kPartsAhead) PrefetchParts(*entry[kPartsAhead].renderer);
    const std::size_t first = list.Points().size();
    const int firstBatch = Count(list.Batches());
    entry->renderer->Draw(list);
    if (list.opaque) light.Tint(list.PointsFrom(first));
    if (veil) Veil(*veil, list, first, firstBatch);
  }
  list.lightCells = Vec2i(1, 1);
  if (!list.opaque) light.Cover(list);

  for (; entry != queue_.end(); ++entry) {
    if (queue_.end() - entry > kDrawAhead) PrefetchForDraw(entry[kDrawAhead]);
    if (queue_.end() - entry > kPartsAhead) PrefetchParts(*entry[kPartsAhead].renderer);
    const std::size_t first = list.Points().size();
    entry->renderer->Draw(list);
    if (layers_[entry->layer].lit) light.Tint(list.PointsFrom(first));
  }
}
