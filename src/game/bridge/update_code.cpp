/*
 * Passes operations across the bridge as named callables packed in Members tables. AttachHost
 * lends out config text and widget building, and InitPlayer lends out the player's operations. In
 * the other direction, FindType asks the loaded module for a class, and Bind picks one of its
 * static operations. Names and call shapes are the whole contract, so renaming an offered
 * operation or changing its parameters here must be matched in the update code. The callables for
 * widgets and for the player hold a Ref and test it at the time of the call.
 */
#include "game/bridge/update_code.h"

#include "core/asset_tables.h"
#include "engine/assets/fields.h"
#include "engine/platform/shared_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/character/player.h"

namespace {

/// A config of the update code. Only that knows what its `values` mean.
class HotConfig final : public Config {
 public:
  // Flattens every field to a list of strings. A scalar 5 under the key "a" gives text["a"] =
  // {"5"}, and a list of 1 and 2 gives {"1", "2"}. An empty list adds no key, and lists nested
  // deeper are not followed.
  void Describe(Fields& fields) override {
    const Data* values = fields.Take("values");
    if (!values) return;
    for (const Data& field : values->items) {
      if (field.kind == Data::Kind::Scalar) text[field.key].push_back(field.text);
      for (const Data& entry : field.items) text[field.key].push_back(entry.text);
    }
  }

  ConfigText text;
};
REGISTER_CLASS(HotConfig);

// An unknown config gives an empty table, so the caller cannot tell it from a config without
// values.
ConfigText TextOfConfig(const std::string& name) {
  const HotConfig* config = HotABManager::GetScriptableObject<HotConfig>(name);
  return config ? config->text : ConfigText();
}

// Null for a missing node, an index out of range or a child without a T, so the widget operations
// ignore a bad index.
template <class T>
T* ChildOf(const Node* node, int child) {
  return node && child >= 0 && child < node->ChildCount() ? node->Child(child)->Get<T>() : nullptr;
}

Members NewWidget(const std::string& path) {
  const Ref<Node> node = InstantiateResource(path);
  Members widget;
  // AddItemCD in OperationsOf looks the node up under this same key and type, so the two must
  // change together.
  widget.Set("Node", node);
  widget.Offer("SetSprite", [node](int child, const std::string& name) {
    if (Image* image = ChildOf<Image>(node, child)) image->sprite = HotABManager::GetNewSprites(name);
  });
  widget.Offer("SetFill", [node](int child, float share) {
    if (Image* image = ChildOf<Image>(node, child)) image->fill = Clamp01(share);
  });
  widget.Offer("SetText", [node](int child, const std::string& text) {
    if (Text* label = ChildOf<Text>(node, child)) label->Set(text);
  });
  widget.Offer("Destroy", [node] {
    if (node) Destroy(node.Get());
  });
  return widget;
}

// The 0 stands in for a player who is gone and takes the getter's own number type.
template <class Value>
auto Getter(Ref<Rouge_Player> player, Value (Rouge_Player::*get)(int) const) {
  return [player, get](int key) { return player ? (player.Get()->*get)(key) : 0; };
}

template <class Value>
auto Adder(Ref<Rouge_Player> player, void (Rouge_Player::*add)(int, Value)) {
  return [player, add](int key, Value value) {
    if (player) (player.Get()->*add)(key, value);
  };
}

/// Null unless it is a T.
template <class T>
const T* FirstOf(const Parameters& parames) {
  // The pointer form of any_cast returns null on a wrong type, where the reference form would
  // throw.
  return parames.empty() ? nullptr : std::any_cast<T>(&parames.front());
}

// The lambdas share one Ref to the player. Those that take Parameters read the first entry and
// ignore the call if it is absent or of another type.
Members OperationsOf(Ref<Rouge_Player> player) {
  Members members;
  members.Offer("GetStatValue", Getter(player, &Rouge_Player::GetStatValue));
  members.Offer("GetBaseStatValue", Getter(player, &Rouge_Player::GetBaseStatValue));
  members.Offer("GetExtraValue", Getter(player, &Rouge_Player::GetExtraValue));
  members.Offer("GetSpecialValue", Getter(player, &Rouge_Player::GetSpecialValue));
  members.Offer("AddStatValue", Adder(player, &Rouge_Player::AddStatValue));
  members.Offer("AddTempStatValue", Adder(player, &Rouge_Player::AddTempStatValue));
  members.Offer("AddExtraValue", Adder(player, &Rouge_Player::AddExtraValue));
  members.Offer("SetSpecialValue", Adder(player, &Rouge_Player::SetSpecialValue));
  members.Offer("AddItemCD", [player](const Parameters& parames) {
    const Members* widget = FirstOf<Members>(parames);
    Node* tile = widget ? widget->Get<Ref<Node>>("Node").Get() : nullptr;
    if (player && tile) player->AddItemCD(tile);
  });
  members.Offer("RemoveItemFromStore", [player](const Parameters& parames) {
    const std::string* id = FirstOf<std::string>(parames);
    if (player && id) player->RemoveItemFromStore(*id);
  });
  return members;
}

}  // namespace

namespace UpdateCode {

bool IsLoaded() { return ABManager::HotDlls().Get(kName) != nullptr; }

const Members* FindType(const std::string& name) {
  TypeLookup* getType = IsLoaded() ? ABManager::HotDlls().Get(kName)->Find<TypeLookup>("GetType") : nullptr;
  return getType ? getType(name.c_str()) : nullptr;
}

void AttachHost() {
  if (const auto attach = Bind<void(const Members&)>("Host", "Attach")) {
    // The table is a temporary that ends with this statement, so Attach has to copy whatever it
    // wants to keep.
    attach(Members().Offer("GetScriptableObject", TextOfConfig).Offer("InstantiateResource", NewWidget));
  }
}

void InitPlayer(Rouge_Player* player) {
  if (const auto init = Bind<void(const Members&)>("Player", "Init")) init(OperationsOf(player));
}

}  // namespace UpdateCode
