#pragma once

#include <memory>

#include "engine/base/service.h"
#include "engine/scene/component.h"

/// A plain object that is made on first use. T needs a public default constructor.
template <class T>
class Singleton : public Object {
 public:
  Singleton() = default;
  Singleton(const Singleton&) = delete;

  static T& Instance() { return Service<T>(); }
};

/// What the two kinds of scene singleton share. An override of any of its hooks calls its base.
class SceneSingleton : public Component {
 public:
  /// The set-up, which runs only for the copy that was registered.
  virtual void Init();
  void OnDestroy() override;

 protected:
  /// Takes `slot` and runs `Init`; a copy that finds the slot taken destroys its node.
  void Register(Ref<Component>& slot, bool keepAcrossScenes);

  template <class T>
  struct Slot {
    Ref<Component> instance;
  };
};

/// A component whose first copy survives scene loads.
template <class T>
class SingletonMono : public SceneSingleton {
 public:
  /// Null until the first copy has been created.
  static T* Instance() { return static_cast<T*>(Service<Slot<T>>().instance.Get()); }
  static bool IsInitialized() { return Instance() != nullptr; }

  void OnCreate() override { Register(Service<Slot<T>>().instance, true); }
};

/// A component of which each scene has at most one.
template <class T>
class SingletonMonoDes : public SceneSingleton {
 public:
  /// Null in a scene without one.
  static T* Instance() { return static_cast<T*>(Service<Slot<T>>().instance.Get()); }
  static bool IsInitialized() { return Instance() != nullptr; }

  void OnCreate() override { Register(Service<Slot<T>>().instance, false); }
  void OnDestroy() override {
    SceneSingleton::OnDestroy();
    if (Instance() == this) Service<Slot<T>>().instance = nullptr;
  }
};

template <class T>
class IFactory {
 public:
  virtual ~IFactory() = default;
  virtual std::shared_ptr<T> Create() { return std::make_shared<T>(); }
};
