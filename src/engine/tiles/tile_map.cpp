#include "engine/tiles/tile_map.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/tiles/patch.h"

REGISTER_CLASS(TileMap);

void TileMap::Scatter::Describe(Fields& fields) { FIELDS(cells, chance, jitter, scale); }

void TileMap::Paint::Describe(Fields& fields) {
  Scatter::Describe(fields);
  FIELDS(sprites, color, level, blur);
}

void TileMap::Objects::Describe(Fields& fields) {
  Scatter::Describe(fields);
  FIELDS(templates, under);
  fields.Check(!templates.empty(), "templates", "needs at least one");
}

void TileMap::Colliders::Describe(Fields& fields) {
  FIELDS(cells, carrier);
  fields.Check(carrier != nullptr, "carrier", "is needed");
}

void TileMap::Describe(Fields& fields) {
  Renderer::Describe(fields);
  FIELDS(rows, replace, margin, outside, seed, paint, objects, colliders);
  const auto asLongAsTheFirst = [this](const std::string& row) { return row.size() == rows[0].size(); };
  fields.Check(std::ranges::all_of(rows, asLongAsTheFirst), "rows", "must be equally long");
  fields.Check(outside.size() == 1, "outside", "must be one character");
  for (const auto& [cells, with] : replace) fields.Check(with.size() == 1, "replace", "takes one character for each");
}

void TileMap::OnCreate() {
  for (const auto& [cells, with] : replace) {
    for (std::string& row : rows) {
      for (const char cell : cells) std::ranges::replace(row, cell, with[0]);
    }
  }
  for (const Paint& rule : paint) {
    if (!rule.sprites.empty()) page_ = rule.sprites[0]->page;
  }
  Random random(seed);
  for (const Paint& rule : paint) coats_.push_back(rule.sprites.empty() ? Filled(rule) : Stamped(rule, random));
  const auto include = [this](const Rect& area) {
    bounds_ = bounds_.Empty() ? area : bounds_.Including(area.min).Including(area.max);
  };
  for (const Coat& coat : coats_) {
    for (const Piece& piece : coat.pieces) include(piece.bounds);
    for (const Stamp& stamp : coat.stamps) include(stamp.bounds);
  }
  for (const Paint& rule : paint) {
    if (cover_.Empty()) cover_ = Opaque(rule);
  }
  for (const Objects& rule : objects) Place(rule, random);
  for (const Colliders& rule : colliders) AddBoxes(rule);
}

namespace {

/// Each still picture holds a square of this many world units. The default camera shows 27 units a side of 1080, so a
/// still is then a sixth of the display's height across: a whole number of pixels at every height that six divides,
/// as 720, 768, 1080 and 1440 do, so that the painter can lay every still on whole pixels. The painter keeps as many
/// as a picture shows, and small ones hold little beyond the view's edges: at 1080 under the run's camera, stills of
/// twice this side held 32 MB where these hold 16.
constexpr float kStillUnits = 4.5f;
/// Around each still, so that smooth sampling at its edge finds the picture and not the border.
constexpr float kApronPixels = 2;

/// `pixelsAcross` is the still's side in pixels without its apron, which says its density.
std::uint64_t StillKey(std::uint32_t serial, Vec2i chunk, int pixelsAcross) {
  constexpr int kChunkBits = 19, kDensityBits = 12;
  const auto low = [](int value, int bits) { return static_cast<std::uint64_t>(value) & ((1ull << bits) - 1); };
  return std::uint64_t{serial} << (2 * kChunkBits + kDensityBits) ^
         low(chunk.x, kChunkBits) << (kChunkBits + kDensityBits) ^ low(chunk.y, kChunkBits) << kDensityBits ^
         low(pixelsAcross, kDensityBits);
}

}  // namespace

void TileMap::Draw(DrawList& list) const {
  const Rect shown = list.Visible().Intersection(bounds_);
  const float pixelsPerUnit = list.view.scale * list.pixelsPerCanvasUnit;
  if (shown.Empty() || pixelsPerUnit <= 0) return;
  // A still spans a whole number of pixels, so that all of them lie alike on the pixels. Where that is the view's own
  // density, the painter draws them texel for pixel.
  const int pixelsAcross = std::max(1, Round(kStillUnits * pixelsPerUnit));
  const float density = pixelsAcross / kStillUnits;
  const Vec2i first = glm::floor(shown.min / kStillUnits), last = glm::floor(shown.max / kStillUnits);
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) {
      const Rect area{Vec2(x, y) * kStillUnits, Vec2(x + 1, y + 1) * kStillUnits};
      const Vec2i pixels = Vec2i(pixelsAcross + 2 * kApronPixels);
      const Vec2 corner = area.min - kApronPixels / density;
      const Rect held{corner, corner + Vec2(pixels) / density};
      const bool opaque = cover_.Contains(held.min) && cover_.Contains(held.max);
      const int page = list.AddStill({StillKey(Serial(), {x, y}, pixelsAcross), pixels, held,
                                      [this](DrawList& still) { DrawCoats(still); }, opaque});
      list.AddStillPicture(page, area.Intersection(shown));
    }
  }
}

void TileMap::DrawCoats(DrawList& list) const {
  const Rect shown = list.Visible();
  for (const Coat& coat : coats_) {
    for (const Piece& piece : coat.pieces) {
      if (piece.bounds.Overlaps(shown)) list.AddTriangles(page_, piece.vertices, piece.indices);
    }
    for (const Stamp& stamp : coat.stamps) {
      if (stamp.bounds.Overlaps(shown)) list.AddSprite(*stamp.sprite, stamp.at, coat.color);
    }
  }
}

Vec2i TileMap::Size() const { return Vec2i(rows.empty() ? 0 : Count(rows[0]), Count(rows)) + 2 * margin; }

bool TileMap::IsOneOf(const std::string& cells, Vec2i cell) const {
  cell -= margin;
  const bool written = cell.y >= 0 && cell.y < Count(rows) && cell.x >= 0 && cell.x < Count(rows[cell.y]);
  return cells.find(written ? rows[cell.y][cell.x] : outside[0]) != std::string::npos;
}

Vec2 TileMap::CentreOf(Vec2 cell) const {
  return node->Position() + Vec2(cell.x - margin + 0.5f, margin - cell.y - 0.5f);
}

std::vector<Transform> TileMap::Places(const Scatter& rule, Random& random) const {
  std::vector<Transform> places;
  const Vec2i size = Size();
  for (int i = 0; i < size.x * size.y; ++i) {
    const Vec2i cell(i % size.x, i / size.x);
    if (!IsOneOf(rule.cells, cell) || random.Float(0, 1) > rule.chance) continue;
    const Vec2 offset{random.Float(-rule.jitter, rule.jitter), random.Float(-rule.jitter, rule.jitter)};
    places.push_back({.position = CentreOf(cell) + offset, .scale = Vec2(random.Float(rule.scale.x, rule.scale.y))});
  }
  return places;
}

TileMap::Coat TileMap::Stamped(const Paint& rule, Random& random) const {
  Coat coat{rule.color, {}, {}};
  for (const Transform& at : Places(rule, random)) {
    const Sprite* sprite = rule.sprites[random.Int(0, Count(rule.sprites))];
    coat.stamps.push_back({sprite, at, Rect::Around(at.position, sprite->size * at.scale)});
  }
  return coat;
}

TileMap::Coat TileMap::Filled(const Paint& rule) const {
  constexpr int kPieceCells = 4;

  const Vec2i size = Size();
  Coverage coverage(size);
  for (int i = 0; i < size.x * size.y; ++i) {
    coverage.Set(i % size.x, i / size.x, IsOneOf(rule.cells, {i % size.x, i / size.x}));
  }
  for (int pass = 0; pass < rule.blur; ++pass) coverage = coverage.Blurred();

  Coat coat;
  const Vec2 white = WhiteTexel(page_);
  for (int top = 0; top < size.y; top += kPieceCells) {
    for (int left = 0; left < size.x; left += kPieceCells) {
      std::vector<PatchCorner> corners;
      for (int i = 0; i < kPieceCells * kPieceCells; ++i) {
        TracePatch(coverage, rule.level, {left + i % kPieceCells, top + i / kPieceCells}, corners);
      }
      if (corners.empty()) continue;
      Piece& piece = coat.pieces.emplace_back();
      piece.bounds = Rect::Around(CentreOf(corners[0].position), kZero);
      for (const PatchCorner& corner : corners) {
        piece.indices.push_back(Count(piece.vertices));
        piece.vertices.push_back({CentreOf(corner.position), white, rule.color.WithAlpha(rule.color.a * corner.alpha)});
        piece.bounds = piece.bounds.Including(piece.vertices.back().position);
      }
    }
  }
  return coat;
}

Rect TileMap::Opaque(const Paint& rule) const {
  const Vec2i size = Size();
  if (!rule.sprites.empty() || rule.color.a < 1 || size.x < 3 || size.y < 3) return {};
  for (int i = 0; i < size.x * size.y; ++i) {
    if (!IsOneOf(rule.cells, {i % size.x, i / size.x})) return {};
  }
  // The outline may round off the outer cells, so only those inside them count.
  const Vec2 topLeft = CentreOf({1, 1}), bottomRight = CentreOf(Vec2(size - 2));
  return Rect{{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}}.Grown(0.5f);
}

void TileMap::Place(const Objects& rule, Random& random) const {
  if (rule.templates.empty()) return;
  for (const Transform& at : Places(rule, random)) {
    // An object's first hooks may read its place, so it is built under a node that is there already.
    Node* spot = NewNode("Spot", rule.under ? rule.under : node);
    spot->SetPosition(at.position);
    spot->SetScale(at.scale);
    Instantiate(rule.templates[random.Int(0, Count(rule.templates))], spot);
  }
}

void TileMap::AddBoxes(const Colliders& rule) const {
  const Vec2i size = Size();
  for (int i = 0; rule.carrier && i < size.x * size.y; ++i) {
    const Vec2i cell(i % size.x, i / size.x);
    if (!IsOneOf(rule.cells, cell)) continue;
    rule.carrier->Add<BoxCollider>()->SetOffset(rule.carrier->World().ToLocal(CentreOf(cell)));
  }
}
