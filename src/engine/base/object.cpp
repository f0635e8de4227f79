/*
 * Runs the life token that tells weak holders when an object has gone, and derives readable class
 * names, cached per type.
 */
#include "engine/base/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

Name NameOfClass(const std::type_info& type) {
  static std::unordered_map<const std::type_info*, Name> names;
  Name& name = names[&type];
  if (name.Empty()) {
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    const std::string_view qualified = readable ? readable : type.name();
    // The search for a colon starts at the first `<` and goes back, so `a::Box<b::C>` gives
    // `Box<b::C>`.
    name = qualified.substr(qualified.rfind(':', qualified.find('<')) + 1);
    std::free(readable);
  }
  return name;
}

Name Object::ClassName() const { return NameOfClass(typeid(*this)); }

const Counted<Object::Life>& Object::LifeToken() const {
  // Made on first demand; one first requested after death starts out not alive.
  if (!life_) life_ = Counted<Life>(new Life{.alive = !dead_});
  return life_;
}

void Object::RenewLife() {
  if (life_) life_->alive = false;
  // Old holders keep the dead token, while the next request makes a fresh one.
  life_ = {};
}

void Object::MarkDead() {
  dead_ = true;
  if (life_) life_->alive = false;
}
