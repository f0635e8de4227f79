/*
 * Carries parsed YAML into typed fields. An object's `Describe` names its fields to a `Fields`,
 * which looks each up in the map, marks its key as taken and calls the `Read` overload for its
 * type; records, lists and maps come back through the same path for what they hold. Faults are
 * logged at the value's own line and reading goes on, so one run reports as many as it can. Keys
 * still unmarked when the `Fields` is destroyed are reported as unknown.
 */
#include "engine/assets/fields.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/engine_settings.h"
#include "engine/base/format.h"

namespace {

const Data kNoData;

template <class Number>
void ReadNumber(const FieldValue& value, Number& field, std::string_view wanted) {
  if (!value.Expect(Data::Kind::Scalar, wanted)) return;
  const std::string& text = value.data.text;
  const char* end = text.data() + text.size();
  Number number{};
  // `from_chars` accepts no plus sign, so a leading one is stepped over: "+5" gives 5.
  const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, number);
  // Text left over is a fault, so "12px" is refused, as is "3.5" for a whole number. `from_chars`
  // does accept "inf" and "nan" for a float, hence the test for finite.
  if (error != std::errc() || stop != end || !std::isfinite(number)) {
    return value.Fail(Format("\"{0}\" is not {1}", text, wanted));
  }
  field = number;
}

template <class Pair>
void ReadPair(const FieldValue& value, Pair& field) {
  if (value.data.kind == Data::Kind::Scalar) {
    Read(value, field.x);
    field.y = field.x;
    return;
  }
  // Starts from the present values, so that an entry that fails to read leaves its half of the
  // pair as it was.
  std::array both{field.x, field.y};
  Read(value, both);
  field = {both[0], both[1]};
}

/// Calls `take` for a lone scalar, or for each element of a list.
template <class Take>
void ForOneOrMany(const FieldValue& value, Take take) {
  if (value.data.kind != Data::Kind::List) return take(value);
  for (const Data& item : value.data.items) take(value.Of(item));
}

void FailAsUnknown(const FieldValue& value, std::string_view what) {
  value.Fail(Format("there is no {0} \"{1}\"", what, value.data.text));
}

}  // namespace

bool FieldValue::Expect(Data::Kind kind, std::string_view wanted) const {
  if (data.kind != kind) Fail(Format("must be {0}", wanted));
  return data.kind == kind;
}

Fields::Fields(const FieldValue& map) : map_(map) {
  const bool empty = map.data.kind == Data::Kind::Nothing;
  // A key with no value counts as an empty map and leaves the defaults. After a value of the wrong
  // kind `taken_` stays empty, so the destructor adds no further reports.
  if (!empty && map.Expect(Data::Kind::Map, "a map of fields")) taken_.resize(map.data.items.size());
}

// `FieldValue` holds a reference, so the listing needs an empty `Data` that outlives it.
Fields::Fields(std::vector<Listed>& listing) : map_{kNoData}, listing_(&listing) {}

Fields::~Fields() {
  for (std::size_t i = 0; i < taken_.size(); ++i) {
    if (!taken_[i]) map_.Of(map_.data.items[i]).Fail(Format("is no field of {0}", map_.field));
  }
}

const Data* Fields::Take(std::string_view name) {
  const Data* data = map_.data.Find(name);
  // `Find` points into the map's own items, so the distance from their start is the entry's index
  // in `taken_`. The items must not be edited while a `Fields` is reading them.
  if (data) taken_[data - map_.data.items.data()] = true;
  return data;
}

const Data* Fields::Take(std::string_view name, const std::type_info& type, const void* address) {
  if (listing_) listing_->push_back({std::string(name), &type, address});
  return Take(name);
}

void Fields::Check(bool holds, std::string_view field, std::string_view message) const {
  // While listing, the object holds only its defaults, which need not pass the checks.
  if (holds || listing_) return;
  const Data* written = map_.data.Find(field);
  (written ? *written : map_.data).Fail(field, message);
}

std::string_view Fields::NextName(std::string_view& names) {
  // Works through the text that `FIELDS` makes of its arguments: "duration, warning" gives
  // "duration" and leaves ", warning", whose comma and blank the next call skips.
  names.remove_prefix(names.find_first_not_of(", "));
  const std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(name.size());
  return name;
}

void Read(const FieldValue& value, bool& field) {
  // The order matters: the position found, 0 or 1, is converted straight to the bool.
  static constexpr std::string_view kWords[] = {"false", "true"};
  if (const int choice = ReadChoice(value, kWords); choice >= 0) field = choice;
}

void Read(const FieldValue& value, int& field) { ReadNumber(value, field, "a whole number"); }
void Read(const FieldValue& value, float& field) { ReadNumber(value, field, "a number"); }
void Read(const FieldValue& value, Vec2& field) { ReadPair(value, field); }
void Read(const FieldValue& value, Vec2i& field) { ReadPair(value, field); }

void Read(const FieldValue& value, std::string& field) {
  if (value.Expect(Data::Kind::Scalar, "a text")) field = value.data.text;
}

void Read(const FieldValue& value, Name& field) {
  if (value.Expect(Data::Kind::Scalar, "a name")) field = value.data.text;
}

void Read(const FieldValue& value, Color& field) {
  const std::optional<Color> color = Color::Parse(value.data.text);
  if (!color) return value.Fail("must be \"#rrggbb\" or \"#rrggbbaa\", in quotes");
  field = *color;
}

int ReadLayer(const FieldValue& value) {
  const int* layer = EngineSettings::Current().layers.Find(value.data.text);
  if (!layer) FailAsUnknown(value, "layer");
  return layer ? *layer : 0;
}

void Read(const FieldValue& value, LayerMask& field) {
  // Cleared first, so that layers written in a file replace the default mask instead of adding to
  // it.
  field = {};
  ForOneOrMany(value, [&](const FieldValue& one) { field = field | LayerMask::Of(ReadLayer(one)); });
}

void Read(const FieldValue& value, const Sprite*& field) {
  field = FindSprite(value.data.text);
  if (!field) FailAsUnknown(value, "sprite");
}

void Read(const FieldValue& value, SpriteSequence& field) {
  field.clear();
  ForOneOrMany(value, [&](const FieldValue& one) {
    const SpriteSequence frames = FindSequence(one.data.text);
    if (frames.empty()) FailAsUnknown(one, "sprite or sequence");
    field.insert(field.end(), frames.begin(), frames.end());
  });
}

void Read(const FieldValue& value, const Template*& field) {
  field = FindTemplate(value.data.text);
  if (!field) field = FindTemplate(value.data.text, Table::Resources);
  if (!field) FailAsUnknown(value, "template");
}

void Read(const FieldValue& value, Node*& field) {
  const std::string& path = value.data.text;
  field = path == "." ? value.node : nullptr;
  // Climbs from the component's node up to and including the template's root, and no further, so
  // that the nearest match wins. A config has no node, so a node field in one fails.
  for (Node* scope = value.node; scope && !field; scope = scope == value.root ? nullptr : scope->Parent()) {
    field = scope->Find(path);
  }
  if (!field) FailAsUnknown(value, "node");
}

int ReadChoice(const FieldValue& value, std::span<const std::string_view> names) {
  // YAML reads a bare Null as no value at all.
  const std::string_view text = value.data.kind == Data::Kind::Nothing ? std::string_view("Null") : value.data.text;
  const auto found = std::ranges::find(names, text);
  // An empty name in the table is a value that cannot be written, so empty text must not match it;
  // the list of choices below leaves it out too.
  if (!text.empty() && found != names.end()) return static_cast<int>(found - names.begin());

  std::string choices;
  for (const std::string_view name : names) {
    if (!name.empty()) choices += Format(" {0}", name);
  }
  value.Fail(Format("\"{0}\" is none of:{1}", value.data.text, choices));
  return -1;
}

void FailForLackOf(const FieldValue& value, const std::type_info& type) {
  value.Fail(Format("\"{0}\" gives no {1}", value.data.text, NameOfClass(type).Text()));
}
