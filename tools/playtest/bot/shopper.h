#pragma once

#include "engine/base/random.h"

class Rouge_Item;

/// The bot in the shop: it favours weapons and what it already owns, without knowing which are best.
class Shopper {
 public:
  explicit Shopper(int seed) : random_(seed) {}

  /// One click, or none while the shop is moving.
  void Act();

  /// Points that it leaves unspent.
  int reserve = 0;

 private:
  /// The slot of the card that it likes best among those that it can buy, or -1.
  int ChooseCard();
  float Appeal(const Rouge_Item& item);

  Random random_;
  int selected_ = -1;
  int clicks_ = 0;
};
