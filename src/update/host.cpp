/*
 * Reaches the game's services by name through one shared set, which `Attach` replaces. A service
 * that is missing gives an empty config or a widget whose calls do nothing.
 */
#include "update/host.h"

namespace HotUpdate::Host {
namespace {

Members host;

template <class Result>
Result Ask(const std::string& service, const std::string& name) {
  // The shape must match the game's exactly, or the service counts as missing.
  const auto operation = host.Bind<Result(const std::string&)>(service);
  return operation ? operation(name) : Result{};
}

}  // namespace

void Attach(const Members& services) { host = services; }

ConfigText GetScriptableObject(const std::string& name) { return Ask<ConfigText>("GetScriptableObject", name); }

Widget::Widget(const std::string& path) : object(Ask<Members>("InstantiateResource", path)) {}

void Widget::SetSprite(int child, const std::string& name) const {
  object.Call<int, const std::string&>("SetSprite", child, name);
}

void Widget::SetText(int child, const std::string& text) const {
  object.Call<int, const std::string&>("SetText", child, text);
}

}  // namespace HotUpdate::Host
