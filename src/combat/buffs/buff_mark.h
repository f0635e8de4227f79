#pragma once

#include "combat/model/entity.h"
#include "core/pool/object_pool.h"

/// A pooled picture that stays by a buff's owner, as large as its body.
template <class T>
class BuffMark {
 public:
  /// `height` is above the owner's middle, in body sizes.
  BuffMark(const PoolKey& key, float height) : key_(key), height_(height) {}

  void Show(const Entity& owner) {
    shown = TakePooled<T>(key_);
    if (!shown) return;
    shown->node->SetScale(owner.ActuallySize());
    Follow(owner);
    shown->node->SetActive(true);
  }

  void Follow(const Entity& owner) {
    if (shown) shown->node->SetPosition(owner.Position() + kUp * (owner.ActuallySize() * height_));
  }

  void Hide() {
    if (shown) ReturnToPool(std::exchange(shown, nullptr));
  }

  /// Null while hidden.
  T* shown = nullptr;

 private:
  PoolKey key_;
  float height_ = 0;
};

inline constexpr float kMarkAtFeet = -1.f / 3;
inline constexpr float kMarkOverhead = 2.f / 3;
