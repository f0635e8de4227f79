#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

// Makes objects from their class names, which is how content names its scripts.

using ObjectMaker = Object* (*)();

bool RegisterClass(std::string_view name, ObjectMaker maker);
bool IsRegisteredClass(std::string_view name);

/// In alphabetical order.
std::vector<std::string_view> RegisteredClasses();

/// A new T, told about its own class if it asks to be (as a `Component` does).
template <class T>
T* NewObject() {
  T* object = new T;
  if constexpr (requires { object->template NoteClass<T>(); }) object->template NoteClass<T>();
  return object;
}

/// Null for an unknown class.
std::unique_ptr<Object> CreateObject(std::string_view className);

/// Null when the class is unknown or is no T.
template <class T>
std::unique_ptr<T> Create(std::string_view className) {
  std::unique_ptr<Object> object = CreateObject(className);
  if (!dynamic_cast<T*>(object.get())) return nullptr;
  return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
}

/// Goes below the class in its .cpp file.
#define REGISTER_CLASS(Class)                             \
  [[maybe_unused]] static const bool kRegistered##Class = \
      RegisterClass(#Class, []() -> Object* { return NewObject<Class>(); })
