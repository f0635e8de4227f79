#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/events/event.h"
#include "core/singletons.h"
#include "engine/base/signal.h"

// A subscriber is the class of a handler's owner. Classes hear an event in the order of their slots, and the objects of
// one class in the order in which they subscribed. A handler whose owner is gone is skipped, so nothing has to
// unsubscribe only because it is being destroyed.
//
//     Listen(Events::CoinsChanged, {this, &StoreMgr::OnCoinChanged});
//     Raise(Events::CoinsChanged, coins);
//     owner->eventManager.AddEvent(EntityEvents::Hurt, {this, &Item::OnGetHurt});

/// The subscribers of one event, whatever its payload. Each class has a slot, which never moves.
class IEventMgrHandler {
 public:
  explicit IEventMgrHandler(const EventId& id) : event(&id) {}
  virtual ~IEventMgrHandler() = default;

  void Drop(Name subscriber);
  void DropAll();

  const EventId* const event;

 protected:
  /// The class's own slot, or else the one vacated last, or else a new one after all others.
  std::size_t Claim(Name subscriber);
  std::size_t SlotCount() const { return subscribers_.size(); }

 private:
  virtual void Empty(std::size_t slot) = 0;

  std::vector<Name> subscribers_;
  std::vector<std::size_t> vacated_;
};

template <class... Payload>
class EventInfos final : public IEventMgrHandler {
 public:
  using IEventMgrHandler::IEventMgrHandler;

  void Add(Handler<Payload...> handler) {
    if (!handler) return;
    const std::size_t slot = Claim(handler.Owner()->ClassName());
    if (slot == actions_.size()) actions_.push_back(std::make_unique<Signal<Payload...>>());
    actions_[slot]->Add(std::move(handler));
  }

  void Remove(const Handler<Payload...>& handler) {
    for (const auto& action : actions_) action->Remove(handler);
  }

  void Deliver(Payload... payload) {
    for (std::size_t slot = 0; slot < SlotCount(); ++slot) (*actions_[slot])(payload...);
  }

 private:
  void Empty(std::size_t slot) override { actions_[slot]->Clear(); }

  std::vector<std::unique_ptr<Signal<Payload...>>> actions_;
};

/// Allocates nothing until somebody subscribes. Handlers may do anything to the bus while it delivers.
template <Bus Kind>
class EventBus {
 public:
  template <class... Payload>
  void AddEvent(const Event<Kind, Payload...>& event, std::type_identity_t<Handler<Payload...>> handler) {
    if (!Find(event)) tables_.push_back(std::make_unique<EventInfos<Payload...>>(event));
    Find(event)->Add(std::move(handler));
  }

  /// Removes the last handler that equals `handler`. Its class keeps its slot.
  template <class... Payload>
  void RemoveEvent(const Event<Kind, Payload...>& event, const std::type_identity_t<Handler<Payload...>>& handler) {
    if (auto* table = Find(event)) table->Remove(handler);
  }

  template <class... Payload>
  void TriggerEvent(const Event<Kind, Payload...>& event, std::type_identity_t<Payload>... payload) {
    if (auto* table = Find(event)) table->Deliver(payload...);
  }

  /// Takes every object of `subscriber`'s class off one event.
  template <class... Payload>
  void RemoveAllEvent(const Event<Kind, Payload...>& event, const Object* subscriber) {
    if (auto* table = Find(event)) table->Drop(subscriber->ClassName());
  }

  /// Takes that class off the events that have exactly this payload: by default, those with none.
  template <class... Payload>
  void RemoveAllEvent(const Object* subscriber) {
    for (const auto& table : tables_) {
      if (dynamic_cast<EventInfos<Payload...>*>(table.get())) table->Drop(subscriber->ClassName());
    }
  }

  /// Takes that class off every event.
  void RemoveSubscriber(const Object* subscriber) {
    for (const auto& table : tables_) table->Drop(subscriber->ClassName());
  }

  /// Takes everyone off the events that have this payload.
  template <class Payload>
  void RemoveAllEvent() {
    for (const auto& table : tables_) {
      if (dynamic_cast<EventInfos<Payload>*>(table.get())) table->DropAll();
    }
  }

  void RemoveAllEvent() {
    for (const auto& table : tables_) table->DropAll();
  }

  /// For debugging: the names of the events without a payload that anyone has ever subscribed to.
  std::vector<std::string_view> GetAllEvents() const {
    std::vector<std::string_view> names;
    for (const auto& table : tables_) {
      if (dynamic_cast<EventInfos<>*>(table.get())) names.push_back(table->event->name);
    }
    return names;
  }

 private:
  template <class... Payload>
  EventInfos<Payload...>* Find(const Event<Kind, Payload...>& event) const {
    for (const auto& table : tables_) {
      if (table->event == &event) return static_cast<EventInfos<Payload...>*>(table.get());
    }
    return nullptr;
  }

  std::vector<std::unique_ptr<IEventMgrHandler>> tables_;
};

/// An entity's own bus, for `EntityEvents`.
class EventManager final : public EventBus<Bus::Entity> {};

/// The global bus, for `Events`.
class EventManager_ton final : public Singleton<EventManager_ton>, public EventBus<Bus::Global> {};

template <class... Payload>
void Listen(const GlobalEvent<Payload...>& event, std::type_identity_t<Handler<Payload...>> handler) {
  EventManager_ton::Instance().AddEvent(event, std::move(handler));
}

template <class... Payload>
void StopListening(const GlobalEvent<Payload...>& event, const std::type_identity_t<Handler<Payload...>>& handler) {
  EventManager_ton::Instance().RemoveEvent(event, handler);
}

/// Takes every object of `subscriber`'s class off the global bus.
inline void StopListening(const Object* subscriber) { EventManager_ton::Instance().RemoveSubscriber(subscriber); }

template <class... Payload>
void Raise(const GlobalEvent<Payload...>& event, std::type_identity_t<Payload>... payload) {
  EventManager_ton::Instance().TriggerEvent(event, payload...);
}
