#pragma once

#include <functional>
#include <string>

#include "engine/base/log.h"
#include "update/members.h"

class Rouge_Player;

/// The game's side of the bridge to src/update/. All of it does nothing unless that module is in `ABManager::HotDlls`.
namespace UpdateCode {

inline constexpr const char* kName = "HotUpdate";

bool IsLoaded();
/// Null when it has no such class.
const Members* FindType(const std::string& name);

/// A static operation. It is an error if loaded code has none of that name and shape.
template <class Shape>
std::function<Shape> Bind(const std::string& type, const std::string& operation) {
  const Members* members = FindType(type);
  std::function<Shape> bound = members ? members->Bind<Shape>(operation) : nullptr;
  if (!bound && IsLoaded()) LogError("The update code has no fitting {0}.{1}", type, operation);
  return bound;
}

/// Lends it its asset tables and a way to show things.
void AttachHost();
/// Gives it the player's operations by name. They do nothing once that player is gone.
void InitPlayer(Rouge_Player* player);

}  // namespace UpdateCode
