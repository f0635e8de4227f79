#include "engine/assets/sprite.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/assets/content.h"
#include "engine/base/log.h"

namespace {

/// "-", or "left,top,width,height" in the sprite's pixels for each part, joined by ';'.
bool ReadParts(const std::string& text, Sprite& sprite) {
  if (text == "-") return true;
  std::istringstream parts(text);
  const Vec2 size(sprite.width, sprite.height);
  for (std::string part; std::getline(parts, part, ';');) {
    Vec2 corner, extent;
    char a = 0, b = 0, c = 0;
    std::istringstream numbers(part);
    if (!(numbers >> corner.x >> a >> corner.y >> b >> extent.x >> c >> extent.y) || a != ',' || b != ',' || c != ',')
      return false;
    sprite.parts.push_back({corner / size, (corner + extent) / size});
  }
  return !sprite.parts.empty();
}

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
    std::string page;
    std::istringstream cells(line);
    cells >> read.name >> page >> read.x >> read.y >> read.width >> read.height >> read.origin.x >> read.origin.y >>
        read.size.x >> read.size.y >> read.slices.left >> read.slices.top >> read.slices.right >> read.slices.bottom >>
        read.pixelsPerCanvasUnit;
    std::string parts;
    if (!(cells >> parts) || !ReadParts(parts, read)) return false;

    read.page = static_cast<int>(std::ranges::find(pages, page) - pages.begin());
    if (read.page == Count(pages)) pages.push_back(page);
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
    if (other == name || (other.starts_with(name) && other.size() > name.size() && other[name.size()] == '/')) {
      holds[sprite.page] = true;
    }
  }
  std::vector<std::string> pages;
  for (std::size_t page = 0; page < holds.size(); ++page) {
    if (holds[page]) pages.push_back(AtlasPages()[page]);
  }
  return pages;
}
