#pragma once

#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/base/ordered_map.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

class Random;

/// A map written as rows of characters, one to a cell, with the first cell's top left corner on the node. Its rules say
/// what the characters look like, what stands on them and which of them have colliders. It must not be moved.
class TileMap final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  /// From still pictures of a few cells each, which the painter keeps.
  void Draw(DrawList& list) const override;
  bool Covers(const Rect& area) const override { return cover_.Contains(area.min) && cover_.Contains(area.max); }

 private:
  /// Chooses cells, and a place and a size in each.
  struct Scatter {
    void Describe(Fields& fields);

    /// The characters that the rule is for.
    std::string cells;
    float chance = 1;
    /// How far from the cell's centre, at most, along each axis.
    float jitter = 0;
    /// The smallest and the largest.
    Vec2 scale = kOne;
  };

  /// Stamps one of `sprites` on the chosen cells or, with no sprites, fills all its cells as one rounded patch.
  struct Paint : Scatter {
    void Describe(Fields& fields);

    SpriteSequence sprites;
    Color color;
    /// At 0.5 a patch's outline follows its cells; lower spreads it and higher shrinks it.
    float level = 0.5f;
    /// Each pass makes a patch's outline straighter and loses more of its detail.
    int blur = 0;
  };

  /// Instantiates one of `templates` on the chosen cells.
  struct Objects : Scatter {
    void Describe(Fields& fields);

    std::vector<const Template*> templates;
    /// Their parent, if not the map's own node.
    Node* under = nullptr;
  };

  /// Gives each of its cells a box collider on `carrier`, whose layer and tag say what kind of ground it is.
  struct Colliders {
    void Describe(Fields& fields);

    std::string cells;
    Node* carrier = nullptr;
  };

  struct Stamp {
    const Sprite* sprite = nullptr;
    Transform at;
    Rect bounds;
  };

  /// A patch's triangles within a few cells, so that only what shows is drawn.
  struct Piece {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Rect bounds;
  };

  /// One `Paint`, worked out.
  struct Coat {
    Color color;
    std::vector<Stamp> stamps;
    std::vector<Piece> pieces;
  };

  // Cells count from the top left of the margin.
  Vec2i Size() const;
  bool IsOneOf(const std::string& cells, Vec2i cell) const;
  Vec2 CentreOf(Vec2 cell) const;
  std::vector<Transform> Places(const Scatter& rule, Random& random) const;

  /// Every patch and stamp that lies in the list's view.
  void DrawCoats(DrawList& list) const;
  /// The part that a coat with no holes covers, less the rounding of its outline.
  Rect Opaque(const Paint& rule) const;

  Coat Stamped(const Paint& rule, Random& random) const;
  Coat Filled(const Paint& rule) const;
  void Place(const Objects& rule, Random& random) const;
  void AddBoxes(const Colliders& rule) const;

  std::vector<std::string> rows;
  /// Turns each character of a key into its value, so that a variant can share another map's rows.
  OrderedMap<std::string, std::string> replace;
  /// The rows are framed by `margin` cells of the character `outside`.
  int margin = 0;
  std::string outside = " ";
  /// The same seed always scatters alike, whatever the run.
  int seed = 1;
  /// Back to front.
  std::vector<Paint> paint;
  std::vector<Objects> objects;
  std::vector<Colliders> colliders;

  std::vector<Coat> coats_;
  /// Of everything drawn, and of what hides the background.
  Rect bounds_, cover_;
  /// Patches take their white from the stamps' page, to share a batch with them.
  int page_ = 0;
};
