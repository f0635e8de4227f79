/*
 * Sets up a pooled sprite for one fade, overwriting the flip, picture and colour left from its
 * last use, and returns it when the tween ends.
 */
#include "player/character/after_image.h"

#include "core/pool/object_pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

void CharacterShadow::Init(const Sprite* sprite, Color color, Color endColor, float time, bool flipX) {
  SpriteRenderer* picture = node->Get<SpriteRenderer>();
  picture->flipX = flipX;
  picture->SetSprite(sprite);
  picture->color = color;
  node->SetActive(true);
  TweenColor(picture, endColor, time).Then({this, [this] { ReturnToPool(this); }});
}

REGISTER_CLASS(CharacterShadow);
