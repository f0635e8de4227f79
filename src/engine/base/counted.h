#pragma once

#include <utility>

/// Shares a T that has an `int holders = 0`. Half the size of a `shared_ptr` and free of atomics, which counts because
/// every timer, tween and subscription carries two.
template <class T>
class Counted {
 public:
  Counted() = default;
  explicit Counted(T* target) : target_(target) {
    if (target_) ++target_->holders;
  }
  Counted(const Counted& other) : Counted(other.target_) {}
  Counted(Counted&& other) noexcept : target_(std::exchange(other.target_, nullptr)) {}
  Counted& operator=(Counted other) noexcept {
    std::swap(target_, other.target_);
    return *this;
  }
  ~Counted() {
    if (target_ && --target_->holders == 0) Free(target_);
  }

  T* Get() const { return target_; }
  T* operator->() const { return target_; }
  explicit operator bool() const { return target_ != nullptr; }

 private:
  [[gnu::noinline]] static void Free(T* target) { delete target; }

  T* target_ = nullptr;
};
