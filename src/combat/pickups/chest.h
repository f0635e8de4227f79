#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class SpriteRenderer;
struct Sprite;

/// The treasure chest. It stops the game, showers icons and grants one of the things that the shop may draw.
class DropItem final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override { HasOpen = false; }
  void OnFrame() override;

  void Drop();

 private:
  /// Stops the game and keeps every panel shut, or lets go again.
  void HoldGame(bool hold) const;
  SpriteRenderer* ShowIcon(const std::string& id, Vec2 position, float scale) const;
  void ThrowIcon(const std::string& id) const;
  void Reveal(const std::string& id);
  void Grant(const std::string& id);

  const Sprite* OpenSprite = nullptr;
  bool HasOpen = false;
};
