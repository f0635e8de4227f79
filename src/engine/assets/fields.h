#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/data.h"
#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/enum_array.h"
#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/layers.h"

/// Lists data fields under their own names, inside a `Describe(Fields& fields)`:
///
///     void Trap_Wall::Describe(Fields& fields) {
///       Component::Describe(fields);
///       FIELDS(duration, warning);
///       fields.Check(duration > 0, "duration", "must be above 0");
///     }
#define FIELDS(...) fields.List(#__VA_ARGS__, __VA_ARGS__)

/// One value of a content file on its way into a field. A new field type needs only an overload of `Read`.
struct FieldValue {
  const Data& data;
  std::string_view field;
  /// The node whose component is being filled, and the root of its template. Null for a config.
  Node* node = nullptr;
  Node* root = nullptr;

  FieldValue Of(const Data& item) const { return {item, item.key.empty() ? field : item.key, node, root}; }
  void Fail(std::string_view message) const { data.Fail(field, message); }
  /// Fails, saying what was `wanted`, unless the value is of that kind.
  bool Expect(Data::Kind kind, std::string_view wanted) const;
};

/// Fills an object's fields from a map. When it goes, it reports the keys that no field took.
class Fields {
 public:
  struct Listed {
    std::string name;
    const std::type_info* type = nullptr;
    const void* address = nullptr;
  };

  explicit Fields(const FieldValue& map);
  /// Fills and checks nothing, and only notes the fields in `listing`.
  explicit Fields(std::vector<Listed>& listing);
  Fields(const Fields&) = delete;
  ~Fields();

  /// A field that the file does not mention keeps its value.
  template <class T>
  void operator()(std::string_view name, T& field) {
    if (const Data* data = Take(name, typeid(T), &field)) Read(map_.Of(*data), field);
  }

  /// `names` is separated by commas.
  template <class... T>
  void List(std::string_view names, T&... values) {
    ((*this)(NextName(names), values), ...);
  }

  /// Reports `message` at the line of `field` unless `holds`.
  void Check(bool holds, std::string_view field, std::string_view message) const;
  /// Reports a field that must be written, whatever its default.
  void Require(std::string_view field) const { Check(map_.data.Find(field), field, "is missing"); }

  /// Marks a key as known and gives its value, or null.
  const Data* Take(std::string_view name);

 private:
  static std::string_view NextName(std::string_view& names);
  const Data* Take(std::string_view name, const std::type_info& type, const void* address);

  FieldValue map_;
  std::vector<bool> taken_;
  std::vector<Listed>* listing_ = nullptr;
};

void Read(const FieldValue& value, bool& field);
void Read(const FieldValue& value, int& field);
void Read(const FieldValue& value, float& field);
void Read(const FieldValue& value, std::string& field);
void Read(const FieldValue& value, Name& field);
/// `[x, y]`, or one number for both.
void Read(const FieldValue& value, Vec2& field);
void Read(const FieldValue& value, Vec2i& field);
/// "#rrggbb" or "#rrggbbaa", in quotes.
void Read(const FieldValue& value, Color& field);
void Read(const FieldValue& value, LayerMask& field);
void Read(const FieldValue& value, const Sprite*& field);
void Read(const FieldValue& value, SpriteSequence& field);
/// By name in "gameobject", or else by resource path.
void Read(const FieldValue& value, const Template*& field);
/// A node of the same template or scene: "." for the component's own, or else a name or path as for `Node::Find`,
/// looked for below the component's node and then below each of its ancestors in turn.
void Read(const FieldValue& value, Node*& field);

/// The position of the value's text in `names`; fails and gives -1 when it is none of them.
int ReadChoice(const FieldValue& value, std::span<const std::string_view> names);
/// A physics layer's number, from its name.
int ReadLayer(const FieldValue& value);
void FailForLackOf(const FieldValue& value, const std::type_info& type);

template <class E>
requires std::is_enum_v<E>
void Read(const FieldValue& value, E& field) {
  if (const int index = ReadChoice(value, kEnumNames<E>); index >= 0) field = static_cast<E>(index);
}

/// A component, by the node that carries it.
template <std::derived_from<Component> T>
void Read(const FieldValue& value, T*& field) {
  Node* carrier = nullptr;
  Read(value, carrier);
  field = carrier ? carrier->Get<T>() : nullptr;
  if (carrier && !field) FailForLackOf(value, typeid(T));
}

/// A config, by its name in "scriptableobjects".
template <std::derived_from<Config> T>
void Read(const FieldValue& value, T*& field) {
  field = FindConfig<T>(value.data.text);
  if (!field) FailForLackOf(value, typeid(T));
}

/// A record with a `Describe` of its own.
template <class T>
requires requires(T& record, Fields& fields) { record.Describe(fields); }
void Read(const FieldValue& value, T& field) {
  Fields fields(value);
  field.Describe(fields);
}

template <class T>
void Read(const FieldValue& value, std::optional<T>& field) {
  Read(value, field.emplace());
}

template <class T>
void Read(const FieldValue& value, std::vector<T>& field) {
  if (!value.Expect(Data::Kind::List, "a list")) return;
  field.clear();
  for (const Data& item : value.data.items) {
    T element{};
    Read(value.Of(item), element);
    field.push_back(std::move(element));
  }
}

template <class T, std::size_t N>
void Read(const FieldValue& value, std::array<T, N>& field) {
  if (!value.Expect(Data::Kind::List, "a list")) return;
  if (value.data.items.size() != N) return value.Fail("needs " + std::to_string(N) + " entries");
  for (std::size_t i = 0; i < N; ++i) Read(value.Of(value.data.items[i]), field[i]);
}

/// Calls `take(key, entry)` for each entry of a map, with the key read as a Key.
template <class Key, class Take>
void ReadEntries(const FieldValue& value, Take take) {
  if (!value.Expect(Data::Kind::Map, "a map")) return;
  for (const Data& item : value.data.items) {
    Key key{};
    Read(value.Of({Data::Kind::Scalar, item.key, item.key, {}, item.file, item.line}), key);
    take(key, value.Of(item));
  }
}

template <class Key, class T>
void Read(const FieldValue& value, OrderedMap<Key, T>& field) {
  ReadEntries<Key>(value, [&](const Key& key, const FieldValue& entry) { Read(entry, field[key]); });
}

template <class E, class T, std::size_t N>
void Read(const FieldValue& value, EnumArray<E, T, N>& field) {
  ReadEntries<E>(value, [&](E key, const FieldValue& entry) {
    if (static_cast<std::size_t>(key) >= N) return entry.Fail("has no place in this table");
    Read(entry, field[key]);
  });
}
