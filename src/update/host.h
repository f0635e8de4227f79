#pragma once

#include <string>

#include "update/members.h"

/// What the game lends the update code: its own asset tables, and a way to show things.
namespace HotUpdate::Host {

void Attach(const Members& services);

/// Empty for an unknown name.
ConfigText GetScriptableObject(const std::string& name);

/// An instance of a loose template. Its children are reached by their order, and it is harmless once its scene is gone.
class Widget {
 public:
  Widget() = default;
  explicit Widget(const std::string& path);

  void SetSprite(int child, const std::string& name) const;
  void SetText(int child, const std::string& text) const;
  void SetFill(int child, float share) const { object.Call<int, float>("SetFill", child, share); }
  void Destroy() const { object.Call("Destroy"); }

  Members object;
};

}  // namespace HotUpdate::Host
