#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/object.h"

/// A stored callback. It holds its owner weakly and does nothing once the owner is gone.
///
///     Handler<> a{this, &Trap::Strike};         // equal to any other made from the same object and method
///     Handler<int> b{this, [this](int hp) {}};  // equal only to its own copies
template <class... Args>
class Handler {
 public:
  Handler() = default;
  Handler(std::nullptr_t) {}

  template <class T, class Result, class Class, class... Params>
  Handler(T* owner, Result (Class::*method)(Params...))
      : owner_(owner), body_(new Method<Class, decltype(method)>(owner, method)) {}

  template <class Function>
  requires std::is_invocable_v<Function&, Args...> &&
      (!std::is_member_pointer_v<Function>)Handler(const Object* owner, Function function)
      : owner_(owner), body_(new Closure<Function>(std::move(function))) {}

  /// Safe even if the call overwrites or destroys this handler.
  void operator()(Args... arguments) const {
    if (!*this) return;
    const Counted<Body> running = body_;
    running->Call(arguments...);
  }

  /// True while calling it would do something.
  explicit operator bool() const { return owner_.Get() != nullptr; }

  /// Null once the owner is gone.
  const Object* Owner() const { return owner_.Get(); }

  bool operator==(const Handler& other) const {
    if (Owner() != other.Owner()) return false;
    return body_.Get() == other.body_.Get() || (body_ && other.body_ && body_->SameMethod(*other.body_.Get()));
  }

 private:
  struct Body {
    virtual ~Body() = default;
    virtual void Call(Args... arguments) = 0;
    virtual bool SameMethod(const Body&) const { return false; }
    int holders = 0;
  };

  template <class Class, class Pointer>
  struct Method final : Body {
    Method(Class* object, Pointer method) : object(object), method(method) {}
    void Call(Args... arguments) override { (object->*method)(arguments...); }
    bool SameMethod(const Body& other) const override {
      return typeid(other) == typeid(Method) && static_cast<const Method&>(other).method == method;
    }
    Class* object;
    Pointer method;
  };

  template <class Function>
  struct Closure final : Body {
    explicit Closure(Function function) : function(std::move(function)) {}
    void Call(Args... arguments) override { function(arguments...); }
    /// A function object that stands for another handler may say which of its kind are equal to it.
    bool SameMethod([[maybe_unused]] const Body& other) const override {
      if constexpr (requires { function.SameMethod(function); }) {
        return typeid(other) == typeid(Closure) && function.SameMethod(static_cast<const Closure&>(other).function);
      }
      return false;
    }
    Function function;
  };

  Ref<const Object> owner_;
  Counted<Body> body_;
};
