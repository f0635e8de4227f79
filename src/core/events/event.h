#pragma once

#include <string_view>

/// An event is the constant that declares it, and is known by its address.
struct EventId {
  constexpr EventId(const char* text) : name(text) {}
  EventId(const EventId&) = delete;

  std::string_view name;
};

enum class Bus { Global, Entity };

/// `Payload` is nothing or one type, spelt as the handlers take it.
template <Bus OnBus, class... Payload>
struct Event : EventId {
  using EventId::EventId;
};

template <class... Payload>
using GlobalEvent = Event<Bus::Global, Payload...>;
template <class... Payload>
using EntityEvent = Event<Bus::Entity, Payload...>;
