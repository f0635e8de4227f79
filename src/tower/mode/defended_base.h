#pragma once

#include "core/singletons.h"
#include "engine/base/math.h"

class Bar;
class Text;

/// The keep that a tower map's enemies walk to. Each ordinary one that arrives dies there and costs it a hit point;
/// below zero the run is lost.
class TMod_MainManager final : public SingletonMonoDes<TMod_MainManager> {
 public:
  void OnStart() override;
  void OnFrame() override;

  int Hp = 0;
  int MaxHp = 0;
  /// Its cell.
  Vec2i EndPos{0, 0};

 private:
  void BecomeTheTarget();
  void TakeArrivals();
  void ShowHp() const;

  Vec2 mPos = kZero;
  Bar* HpSlider = nullptr;
  Text* HpText = nullptr;
  float timer = 0;
};
