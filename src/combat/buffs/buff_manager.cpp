/*
 * Keeps at most one buff of an id on its owner: a first application takes one from the pool and
 * starts it, a later one goes to the buff already there. The owner's `BuffDics` is kept in step
 * with the list. Listeners and the buffs themselves may call back in and remove buffs midway, so
 * the code holds shared pointers and checks again after such calls.
 */
#include "combat/buffs/buff_manager.h"

#include "combat/buffs/buff.h"
#include "combat/model/entity.h"
#include "core/events/events.h"
#include "engine/base/enum_names.h"

namespace {

const auto kClassNames = [] {
  EnumArray<BuffId, Name, kBuffIdCount> names;
  for (int i = 0; i < kBuffIdCount; ++i) names[i] = kEnumNames<BuffId>[i];
  return names;
}();

}  // namespace

void BuffMgr::AddBuff(IHitbrodercaster* source, BuffId id, int duration, int level, bool spread) {
  if (immunities_[id] || id == BuffId::Buff_Puzzle) return;
  Entity* giver = source ? source->HitSource() : nullptr;

  std::shared_ptr<Buff> buff = Find(id);
  if (buff) {
    buff->buff_isSpread = spread;
    // A refresh leaves the first source in place, even when another one gives it.
    buff->ReAdd(duration, level);
  } else {
    buff = ObjectPool2::Instance().GetObject<Buff>(kClassNames[id]);
    buff->buff_ID = id;
    buff->mgr = this;
    buff->buff_owner = owner_;
    buff->buff_creater_Ihiter = source;
    buff->buff_creater = giver;
    buff->buff_isSpread = spread;
    // Listed first: taking control of an owner with no health left kills it, which must remove this buff too.
    buffs_.push_back(buff);
    owner_->BuffDics.Add(id);
    buff->Add(duration, level);
    if (!source) return;
  }

  if (buff->mgr && giver && !spread) giver->eventManager.TriggerEvent(EntityEvents::BuffGiven, buff.get());
  // A listener to the first event may have ended the buff, and the pool may since have lent it to
  // another manager, so `mgr` is checked anew.
  if (buff->mgr == this) owner_->eventManager.TriggerEvent(EntityEvents::BuffReceived, buff.get());
}

void BuffMgr::RemoveBuff(BuffId id) {
  const std::shared_ptr<Buff> buff = Find(id);
  if (!buff || std::exchange(buff->leaving, true)) return;
  // Listeners still find it among the owner's buffs.
  owner_->eventManager.TriggerEvent(EntityEvents::BuffRemoved, buff.get());
  owner_->BuffDics.Remove(id);
  buff->Remove();
  std::erase(buffs_, buff);
  ObjectPool2::Instance().CollectObject(kClassNames[id], buff);
}

void BuffMgr::RemoveAllBuff() {
  // One whose removal is under way, and which called this, finishes it itself.
  const auto staying = [this] { return std::ranges::find(buffs_, false, &Buff::leaving); };
  for (auto next = staying(); next != buffs_.end(); next = staying()) RemoveBuff((*next)->buff_ID);
}

void BuffMgr::UpdateBuff(float deltaTime) {
  // By index, since an update may shorten the list. The copied pointer keeps the buff alive until
  // its `Update` returns.
  for (std::size_t i = 0; i < buffs_.size(); ++i) {
    const std::shared_ptr<Buff> buff = buffs_[i];
    buff->Update(deltaTime);
  }
}

void BuffMgr::AddImmuneBuffs(BuffId id, int count, bool dispel) {
  immunities_[id] = immunities_[id].value_or(0) + count;
  if (dispel) RemoveBuff(id);
}

void BuffMgr::RemoveImmuneBuffs(BuffId id, int count) {
  std::optional<int>& held = immunities_[id];
  // Grants add up: 1 and 2 make 3, and taking away 2 leaves 1, which still blocks.
  if (held && (*held -= count) <= 0) held.reset();
}

std::shared_ptr<Buff> BuffMgr::Find(BuffId id) const {
  for (const std::shared_ptr<Buff>& buff : buffs_) {
    if (buff->buff_ID == id) return buff;
  }
  return nullptr;
}
