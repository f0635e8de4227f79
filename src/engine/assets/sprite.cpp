#include "engine/assets/sprite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <fstream>
#include <limits>
#include <unordered_map>

#include "engine/assets/content.h"
#include "engine/base/log.h"

namespace {

/// A line of the baker's table, cell by cell. Cells are separated by tabs or spaces.
class Cells {
 public:
  explicit Cells(std::string_view line) : rest_(line) {}

  /// Empty once none is left.
  std::string_view Next() {
    const std::size_t start = std::min(rest_.find_first_not_of(kBlanks), rest_.size());
    const std::size_t end = std::min(rest_.find_first_of(kBlanks, start), rest_.size());
    const std::string_view cell = rest_.substr(start, end - start);
    rest_.remove_prefix(end);
    return cell;
  }

  /// False unless the whole next cell is a number.
  template <class Number>
  bool Read(Number& number) {
    return WholeNumber(Next(), number);
  }

  template <class Number>
  static bool WholeNumber(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    return fault == std::errc() && stop == end && !text.empty();
  }

 private:
  static constexpr std::string_view kBlanks = " \t\r";
  std::string_view rest_;
};

/// The text up to the next `separator`, which it takes from `text`.
std::string_view Take(std::string_view& text, char separator) {
  const std::size_t end = std::min(text.find(separator), text.size());
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  return taken;
}

/// "-", or "left,top,width,height" in the sprite's pixels for each rectangle, joined by ';', into shares of the
/// picture.
bool ReadRectangles(std::string_view text, const Sprite& sprite, std::vector<Rect>& rectangles) {
  if (text == "-") return true;
  const Vec2 size(sprite.width, sprite.height);
  while (!text.empty()) {
    std::string_view part = Take(text, ';');
    float numbers[4];
    for (float& number : numbers) {
      if (part.empty() || !Cells::WholeNumber(Take(part, ','), number)) return false;
    }
    if (!part.empty()) return false;
    const Vec2 corner(numbers[0], numbers[1]), extent(numbers[2], numbers[3]);
    rectangles.push_back({corner / size, (corner + extent) / size});
  }
  return !rectangles.empty();
}

/// "-", or "x,y" in the sprite's pixels for each corner of a convex outline, joined by ';', and the outlines joined by
/// '|'.
bool ReadOutline(std::string_view text, Sprite& sprite) {
  if (text == "-") return true;
  const Vec2 size(sprite.width, sprite.height);
  while (!text.empty()) {
    std::string_view piece = Take(text, '|');
    const int first = Count(sprite.outline);
    while (!piece.empty()) {
      std::string_view corner = Take(piece, ';');
      Vec2 point;
      if (!Cells::WholeNumber(Take(corner, ','), point.x) || !Cells::WholeNumber(corner, point.y)) return false;
      sprite.outline.push_back(point / size);
    }
    const int corners = Count(sprite.outline) - first;
    if (corners < 3 || corners > kMostOutlineCorners) return false;
    sprite.outlinePieces.push_back(corners);
  }
  if (sprite.outlinePieces.size() == 1) sprite.outlinePieces.clear();
  return Count(sprite.outlinePieces) <= kMostOutlinePieces;
}

/// Twice the area of a polygon, in shares of the picture.
float TwiceArea(const std::vector<Vec2>& corners) {
  float twice = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice);
}

/// Pixels shaded twice along each pixel of an inner edge, and the setting up of its triangle, measured as pixels of
/// fill. Set by painting the bench's crowd: at 2 the crowd's figures are drawn on their outlines and the frame costs
/// about 5% less than at 8, the count of a 4x4 block of the rasteriser's for every four pixels of edge; 1 leaves out
/// barely more.
constexpr float kSeamCost = 2;

/// The triangles of a convex polygon whose inner edges are shortest in all. Each run of corners from `first` to `last`
/// is closed by the edge between those two, and the best cut of it makes a triangle of that edge and one corner
/// between them, the `apex`, and cuts the two shorter runs on either side of it best.
class ShortestCut {
 public:
  ShortestCut(const std::vector<Vec2>& corners, Vec2 size) : corners_(corners), size_(size) {
    const int count = Count(corners);
    for (int span = 2; span < count; ++span) {
      for (int first = 0; first + span < count; ++first) Solve(first, first + span);
    }
  }

  /// The length of the best cut's inner edges, in the sprite's pixels.
  float InnerEdges() const { return Best(0, Count(corners_) - 1).length; }
  /// Adds the best cut of the run of corners from `first` to `last`, three of them a triangle.
  void AddTriangles(std::vector<int>& triangles, int first, int last) const {
    if (last - first < 2) return;
    const int apex = Best(first, last).apex;
    triangles.insert(triangles.end(), {first, apex, last});
    AddTriangles(triangles, first, apex);
    AddTriangles(triangles, apex, last);
  }

 private:
  struct Chain {
    float length = 0;
    int apex = 0;
  };

  Chain& Best(int first, int last) { return chains_[first * kMostOutlineCorners + last]; }
  const Chain& Best(int first, int last) const { return chains_[first * kMostOutlineCorners + last]; }
  /// Nothing for an edge of the outline.
  float Edge(int from, int to) const { return to - from > 1 ? Length((corners_[to] - corners_[from]) * size_) : 0; }
  void Solve(int first, int last) {
    Chain& best = Best(first, last);
    best.length = std::numeric_limits<float>::infinity();
    for (int apex = first + 1; apex < last; ++apex) {
      const float length = Best(first, apex).length + Best(apex, last).length + Edge(first, apex) + Edge(apex, last);
      if (length < best.length) best = {length, apex};
    }
  }

  const std::vector<Vec2>& corners_;
  Vec2 size_;
  std::array<Chain, kMostOutlineCorners * kMostOutlineCorners> chains_{};
};

/// The outline's pieces, each as its corners.
std::vector<std::vector<Vec2>> PiecesOf(const Sprite& sprite) {
  if (sprite.outlinePieces.empty()) return {sprite.outline};
  std::vector<std::vector<Vec2>> pieces;
  auto corner = sprite.outline.begin();
  for (const int count : sprite.outlinePieces) {
    pieces.emplace_back(corner, corner + count);
    corner += count;
  }
  return pieces;
}

/// The length, in the sprite's pixels, of the edges that neighbouring pieces share: the rasteriser shades along them
/// twice, as along an inner edge.
float SharedEdges(const std::vector<std::vector<Vec2>>& pieces, Vec2 size) {
  float length = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      for (std::size_t a = 0; a < pieces[i].size(); ++a) {
        const Vec2 from = pieces[i][a], to = pieces[i][(a + 1) % pieces[i].size()];
        for (std::size_t b = 0; b < pieces[j].size(); ++b) {
          const Vec2 other = pieces[j][b], next = pieces[j][(b + 1) % pieces[j].size()];
          if ((other == to && next == from) || (other == from && next == to)) length += Length((to - from) * size);
        }
      }
    }
  }
  return length;
}

}  // namespace

void CutOutline(Sprite& sprite) {
  const Vec2 size(sprite.width, sprite.height);
  sprite.outlineTriangles.clear();
  // Over the same quad, the outline leaves out `saved` of its area and adds `seams` of inner edges, in the sprite's
  // pixels; a whole quad has a seam of its own, its diagonal.
  const std::vector<std::vector<Vec2>> pieces = PiecesOf(sprite);
  float outlined = 0, seams = SharedEdges(pieces, size);
  std::size_t first = 0;
  for (const std::vector<Vec2>& piece : pieces) {
    const ShortestCut cut(piece, size);
    const std::size_t before = sprite.outlineTriangles.size();
    cut.AddTriangles(sprite.outlineTriangles, 0, Count(piece) - 1);
    for (std::size_t i = before; i < sprite.outlineTriangles.size(); ++i) {
      sprite.outlineTriangles[i] += static_cast<int>(first);
    }
    first += piece.size();
    outlined += TwiceArea(piece) / 2;
    seams += cut.InnerEdges();
  }
  float drawn = 0;
  for (const Rect& part : sprite.parts) drawn += part.Size().x * part.Size().y;
  const float saved = (sprite.parts.empty() ? 1 : drawn) - outlined;
  seams -= sprite.parts.empty() ? Length(size) : 0;
  if (saved <= 0) {
    sprite.outlineFrom = std::numeric_limits<float>::infinity();
    return;
  }
  // saved * A >= kSeamCost * seams * sqrt(A / (width * height)), for the quad's area A on the display.
  const float side = kSeamCost * std::max(seams, 0.f) / (saved * std::sqrt(size.x * size.y));
  sprite.outlineFrom = side * side;
}

namespace {

/// The baker's table of where each picture lies: one line a sprite, a sequence's frames in order.
class SpriteIndex {
 public:
  SpriteIndex() {
    const std::filesystem::path path = AssetFolder() / "atlas/sprites.tsv";
    std::ifstream file(path);
    if (!file) LogError("{0}: cannot be read", path.string());
    int lineNumber = 1;
    for (std::string line; std::getline(file, line); ++lineNumber) {
      if (!Add(line)) LogError("{0}:{1}: is damaged", path.string(), lineNumber);
    }
  }

  std::vector<std::string> pages;
  std::deque<Sprite> sprites;
  std::unordered_map<std::string_view, const Sprite*> byName;
  std::unordered_map<std::string_view, SpriteSequence> sequences;

 private:
  bool Add(const std::string& line) {
    Sprite read;
    Cells cells(line);
    read.name = cells.Next();
    const std::string_view page = cells.Next();
    const bool whole = cells.Read(read.x) && cells.Read(read.y) && cells.Read(read.width) && cells.Read(read.height) &&
                       cells.Read(read.origin.x) && cells.Read(read.origin.y) && cells.Read(read.size.x) &&
                       cells.Read(read.size.y) && cells.Read(read.wholeSize.x) && cells.Read(read.wholeSize.y) &&
                       cells.Read(read.slices.left) && cells.Read(read.slices.top) && cells.Read(read.slices.right) &&
                       cells.Read(read.slices.bottom) && cells.Read(read.pixelsPerCanvasUnit);
    if (!whole || page.empty() || !ReadRectangles(cells.Next(), read, read.parts) || !ReadOutline(cells.Next(), read) ||
        !ReadRectangles(cells.Next(), read, read.opaque)) {
      return false;
    }
    if (!read.outline.empty()) CutOutline(read);

    read.page = static_cast<int>(std::ranges::find(pages, page) - pages.begin());
    if (read.page == Count(pages)) pages.emplace_back(page);
    const Sprite& sprite = sprites.emplace_back(std::move(read));
    const std::string_view name = sprite.name;
    byName[name] = &sprite;
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
      sequences[name.substr(0, slash)].push_back(&sprite);
    }
    return true;
  }
};

const SpriteIndex& Index() {
  static const SpriteIndex index;
  return index;
}

}  // namespace

const Sprite* FindSprite(std::string_view name) {
  const auto found = Index().byName.find(name);
  return found == Index().byName.end() ? nullptr : found->second;
}

const Sprite* NeedSprite(std::string_view name) {
  const Sprite* sprite = FindSprite(name);
  if (!sprite) LogError("there is no sprite \"{0}\"", name);
  return sprite;
}

SpriteSequence FindSequence(std::string_view name) {
  if (const auto found = Index().sequences.find(name); found != Index().sequences.end()) return found->second;
  const Sprite* sprite = FindSprite(name);
  return sprite ? SpriteSequence{sprite} : SpriteSequence{};
}

const std::vector<std::string>& AtlasPages() { return Index().pages; }

std::string_view FigureOf(std::string_view sprite) { return sprite.substr(0, sprite.find('/')); }

std::vector<std::string> PagesOfFigure(std::string_view name) {
  std::vector<bool> holds(AtlasPages().size());
  for (const Sprite& sprite : Index().sprites) {
    const std::string_view other = sprite.name;
    if (other.starts_with(name) && other.size() > name.size() && other[name.size()] == '/') {
      holds[sprite.page] = true;
    }
  }
  std::vector<std::string> pages;
  for (std::size_t page = 0; page < holds.size(); ++page) {
    if (holds[page]) pages.push_back(AtlasPages()[page]);
  }
  return pages;
}
