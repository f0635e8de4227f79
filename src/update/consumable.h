#pragma once

#include <memory>
#include <string>

#include "update/configs.h"
#include "update/host.h"

namespace HotUpdate {

/// A consumable that its config describes in full. There is one of each id, which may run again after it has ended.
class HotConsumable : public std::enable_shared_from_this<HotConsumable> {
 public:
  virtual ~HotConsumable() = default;

  /// Gives what the game may know of it, which keeps it alive.
  Members OnInit(HotConsumable_sc config, const HotStatName& names);

  virtual void OnUpdate(float deltaTime);
  virtual void OnEnd();
  virtual void OnReuseItem();
  virtual void OnUseItem();
  /// Starts the effect, or lengthens the running one. True spends a use.
  virtual bool CheckUseItem();
  virtual void OnBuyItem();
  virtual std::string GetDescription(bool isChinese) const { return isChinese ? ItemDes : ItemDes_En; }

 private:
  void SetDes(const HotStatName& names);

  HotConsumable_sc sc;
  std::string ItemDes, ItemDes_En;
  /// The effect's seconds: those that are left, and all of them.
  float duration = 0, sumDuration = 0;
  /// Its tile in the HUD, while it runs.
  Host::Widget tr;
};

class HotConsumable_bread final : public HotConsumable {};
class HotConsumable_sandWich final : public HotConsumable {};

}  // namespace HotUpdate
