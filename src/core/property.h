#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/object.h"

/// Reads and writes by name one of the fields that a class lists in its `Describe`.
class Property {
 public:
  /// Found once for each class, and safe to ask for from any thread.
  template <class Class>
  static const std::vector<Property>& GetProperties() {
    static const std::vector<Property> properties = [] {
      Class sample;
      return ListedIn(sample, sizeof sample);
    }();
    return properties;
  }

  /// Nothing unless the instance is of exactly that class, and the field a T.
  template <class T>
  std::optional<T> GetValue(const Object& instance) const {
    const void* field = Locate(instance, typeid(T));
    return field ? std::optional(*static_cast<const T*>(field)) : std::nullopt;
  }

  /// False, changing nothing, in the same cases.
  template <class T>
  bool SetValue(Object& instance, const T& value) const {
    void* field = const_cast<void*>(Locate(instance, typeid(T)));
    if (field) *static_cast<T*>(field) = value;
    return field != nullptr;
  }

  std::string name;
  const std::type_info* type = nullptr;

 private:
  Property() = default;

  static std::vector<Property> ListedIn(Object& sample, std::size_t size);
  const void* Locate(const Object& instance, const std::type_info& wanted) const;

  const std::type_info* declaringType_ = nullptr;
  std::size_t offset_ = 0;
};
