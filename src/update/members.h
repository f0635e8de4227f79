#pragma once

// All that the game and the update code have in common. Neither links against the other.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// An object or a class from the other side, known only by the names of its properties and operations.
class Members {
 public:
  template <class T>
  Members& Set(const std::string& name, T value) {
    members_[name] = std::move(value);
    return *this;
  }

  /// Adds an operation, whose shape is that of `function`.
  template <class Function>
  Members& Offer(const std::string& name, Function function) {
    return Set(name, std::function(std::move(function)));
  }

  /// Empty or 0 unless there is a T of that name.
  template <class T>
  T Get(const std::string& name) const {
    const auto found = members_.find(name);
    const T* value = found == members_.end() ? nullptr : std::any_cast<T>(&found->second);
    return value ? *value : T{};
  }

  /// Empty unless there is an operation of that name and exactly that shape.
  template <class Shape>
  std::function<Shape> Bind(const std::string& name) const {
    return Get<std::function<Shape>>(name);
  }

  /// Does nothing when there is no such operation.
  template <class... Arguments>
  void Call(const std::string& name, std::type_identity_t<Arguments>... arguments) const {
    if (const auto operation = Bind<void(Arguments...)>(name)) operation(arguments...);
  }

  explicit operator bool() const { return !members_.empty(); }

 private:
  std::map<std::string, std::any> members_;
};

/// The arguments of an operation whose caller does not know its shape.
using Parameters = std::vector<std::any>;

/// A config as it was written: the words of each field, which are one unless it is a list.
using ConfigText = std::map<std::string, std::vector<std::string>>;

/// The update code's only export, "GetType": the static members of one of its classes, or null.
using TypeLookup = const Members*(const char* name);
