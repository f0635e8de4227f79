#pragma once

#include <string_view>
#include <vector>

#include "items/item/item.h"

/// An item that stands up to three towers near the player, where they stay and fight by themselves.
class TowerItem : public Rouge_Item {
 public:
  static constexpr int kMostTowers = 3;

  void OnAdd() override;
  void OnLevelUp() override;
  /// Counts each tower down to its next `Shoot`.
  void OnUpadate(float deltaTime) override;

 protected:
  /// For each level, the tier of each tower as a digit.
  using Plan = std::array<std::string_view, 5>;

  struct Post {
    Node* tower = nullptr;
    char tier = 0;
    /// Seconds to its next attack.
    float countdown = 0;
  };

  explicit TowerItem(const Plan& plan) : plan_(plan) {}

  /// It may set the countdown anew.
  virtual void Shoot(int /*index*/) {}
  /// A tower has been built, or replaced by one of a higher tier.
  virtual void OnBuilt(int index, bool /*isNew*/) { posts[index].countdown = interval; }

  Vec2 PlaceOf(int index) const;
  /// Stands each tower of this level's plan. With `anew`, one already of its tier is replaced all the same.
  void BuildToPlan(bool anew = false);

  std::vector<Post> posts;

 private:
  Plan plan_;
};
