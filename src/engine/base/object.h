#pragma once

#include <cstddef>
#include <new>
#include <typeinfo>

#include "engine/base/counted.h"
#include "engine/base/name.h"
#include "engine/base/object_memory.h"

class Fields;

/// The base of whatever can own a callback, be pointed to weakly, be made by class name or be filled from content.
class Object {
 public:
  /// Outlives its object, to tell weak holders that it has gone.
  struct Life {
    int holders = 0;
    bool alive = true;
  };

  Object() = default;
  /// A copy is another object, with a life of its own.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { MarkDead(); }

  // Objects live apart from the general heap, packed by size; see object_memory.h.
  static void* operator new(std::size_t bytes) { return TakeObjectMemory(bytes, kUsualAlignment); }
  static void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return TakeObjectMemory(bytes, alignment);
  }
  static void operator delete(void* memory, std::size_t bytes) { GiveObjectMemory(memory, bytes, kUsualAlignment); }
  static void operator delete(void* memory, std::size_t bytes, std::align_val_t alignment) {
    GiveObjectMemory(memory, bytes, alignment);
  }

  /// Lists the data fields that content may set; see `FIELDS`. An override calls its base first.
  virtual void Describe(Fields& /*fields*/) {}

  /// The concrete class's name.
  Name ClassName() const;

  bool IsDead() const { return dead_; }
  const Counted<Life>& LifeToken() const;

  /// Drops every callback that this object owns and empties every `Ref` to it, though it lives on.
  void RenewLife();

  /// Kept by the pools, so that none of them holds an object twice.
  bool pooled = false;

 protected:
  void MarkDead();

 private:
  bool dead_ = false;
  mutable Counted<Life> life_;
};

/// The liveness test. Safe on any node or component of the current scene, since their memory stays until it goes.
inline bool Alive(const Object* object) { return object && !object->IsDead(); }

/// A class's name as written in the source.
Name NameOfClass(const std::type_info& type);

/// A weak pointer, for whatever outlives the scene that it points into. It reads as null once its target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->LifeToken() : Counted<Object::Life>()) {}

  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }

 private:
  T* target_ = nullptr;
  Counted<Object::Life> life_;
};
