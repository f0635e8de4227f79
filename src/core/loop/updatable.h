#pragma once

#include "engine/scene/component.h"

/// A component also derives from this to be stepped by the update loop; see `StartUpdating`.
class IUpdate {
 public:
  /// Both get the step's length in seconds, already multiplied by `TimeScale`. A hook left as it is here is called
  /// once after each registration, and then skipped.
  virtual void OnUpdate(float /*deltaTime*/) { idleHooks_ |= kIdleUpdate; }
  virtual void OnFixedUpdate(float /*deltaTime*/) { idleHooks_ |= kIdleFixedUpdate; }

  /// Registering sets it back to 1.
  float TimeScale = 1;

 protected:
  ~IUpdate() = default;

 private:
  friend class UpdateLists;

  static constexpr unsigned char kIdleUpdate = 1, kIdleFixedUpdate = 2;

  /// The hooks that have shown that they do nothing.
  unsigned char idleHooks_ = 0;
  // Where the lists last put it, so that removal needs no search.
  int slot_ = 0;
  int listings_ = 0;
  int epoch_ = -1;
};

/// Any pointer to a component that is an `IUpdate` converts to this. A class whose steps read fields far from the
/// start of the object names the first of them with `StepFields()`, so that the walk can fetch them ahead.
struct Updatable {
  template <class T>
  Updatable(T* object) : steps(object), component(object), stepFields(StepFieldsOf(object)) {}

  IUpdate* steps;
  const Component* component;
  /// Null when the class names none.
  const void* stepFields;
  /// The hooks to skip, once the object has shown that they do nothing, so that the walk need not touch it.
  unsigned char skips = 0;

 private:
  template <class T>
  static const void* StepFieldsOf(const T* object) {
    if constexpr (requires { object->StepFields(); }) {
      return object->StepFields();
    } else {
      return nullptr;
    }
  }
};

/// `ObjectUpdateMgr::AddObj` and `RemoveObj`, which do nothing while there is no loop. Keep the tag in a constant.
void StartUpdating(Name tag, Updatable object);
void StopUpdating(Name tag, IUpdate* object);
