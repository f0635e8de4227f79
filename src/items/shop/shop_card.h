#pragma once

#include "combat/model/damage_type.h"
#include "engine/base/color.h"
#include "engine/base/enum_array.h"
#include "engine/scene/component.h"

class Button;
class Image;
class Rouge_Item;
class Text;

/// One card of the shop's offer. It only shows and moves, in real time; the rules are `StoreMgr`'s.
class ShopCard final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Turns it face up, showing a prototype.
  void Deal(Rouge_Item* prototype);
  /// Writes the texts for the level that the player owns now.
  void Refresh() const;
  void SetSelected(bool selected) const;
  /// It swells and fades.
  void Sell() const;
  /// It turns over and destroys itself.
  void FlipAway() const;

  Rouge_Item* item = nullptr;
  Button* face = nullptr;

 private:
  Node* selection = nullptr;
  Image* icon = nullptr;
  Image* glow = nullptr;
  Text* level = nullptr;
  Text* title = nullptr;
  Text* description = nullptr;
  Text* price = nullptr;
  Text* type = nullptr;
  /// For the description.
  Color newItemColor, levelUpColor;
  /// For the type's name and the glow behind the icon.
  EnumArray<DamageType, Color, kDamageTypeCount> typeColors;
};
