#pragma once

#include "items/item/item.h"

/// An item that is bought again and again instead of levelled. A purchase grants the config's permanent values and may
/// add uses to the quick-use row; a use starts a timed effect. An id without a script of its own is just this.
/// `item_timer` holds the seconds that are left.
class Consumable : public Rouge_Item {
 public:
  /// It has no stats and no tile of its own.
  void OnAdd() override {}
  /// Only while it is running, in plain game time.
  void OnUpadate(float deltaTime) override { UpdateIcon(deltaTime); }

  /// Each purchase comes to the running instance, or else to a new one.
  virtual void OnBuyItem() { WhenBuyItem(); }
  virtual void OnReBuyItem() { WhenBuyItem(); }
  virtual void WhenBuyItem();
  /// What its quick-use button does. True spends a use.
  virtual bool CheckUseItem();
  /// Starts the effect, lengthens the running one, and ends it.
  virtual void OnUseItem();
  virtual void OnReUseItem();
  virtual void OnEnd();

  /// True while this id is running.
  bool Reuse() const;
  /// Has the container tick it, unless this id is running already.
  void AddUpdate();

  /// Counts down on the tile, and ends the effect at 0.
  void UpdateIcon(float deltaTime);
  void UpdateIcon(float time, float max);
  /// All instances of an id share one tile.
  void AddIcon();
  void RemoveIcon();

  // The run's modifiers.
  static float ItemPower() { return Modifier(ExtraStat::ItemPower); }
  static float DmgBouns() { return Modifier(ExtraStat::DamageBouns); }
  static float DmgReduction() { return Modifier(ExtraStat::DamageReduction); }
  static void AddDmgBouns(float amount) { AddModifier(ExtraStat::DamageBouns, amount); }
  static void AddDmgReduction(float amount) { AddModifier(ExtraStat::DamageReduction, amount); }

  /// The seconds at which the tile's shade would be full.
  float maxTime = kIdleMaxTime;

 protected:
  /// The look of a warning circle that threatens only enemies.
  static constexpr int kFriendlyWarning = 2;

 private:
  static constexpr float kIdleMaxTime = 30;

  void Lengthen(float seconds);
  void GrantExperience() const;
  void CountPurchase();
};
