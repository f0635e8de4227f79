/*
 * Checks how game objects written in YAML are merged with their bases, turned into nodes, and
 * complained about when wrong. Most tests add text through the fixture and read the result from
 * the fields that a small test component describes; one leaves nodes aside and compares the merged
 * data trees themselves. Mistakes are provoked inside ErrorsOf, whose text is then matched.
 */
#include <gmock/gmock.h>

#include "engine/assets/fields.h"
#include "engine/assets/library.h"
#include "engine/base/random.h"
#include "support/engine_test.h"

namespace {

using ::testing::HasSubstr;

struct Sample final : Component {
  // Null comes last, so it has index 2 in `weights`. In YAML the bare word Null must be read as
  // this name, not as an empty value.
  enum class Mood { Calm, Cross, Null };

  void Describe(Fields& fields) override {
    FIELDS(count, mood, weights, steps, target, sprite);
    // Comes after FIELDS so that it sees the count just read: -1 gives "count: must not be
    // negative".
    fields.Check(count >= 0, "count", "must not be negative");
  }

  int count = 0;
  Mood mood = Mood::Calm;
  EnumArray<Mood, float, 3> weights;
  std::vector<int> steps;
  Sample* target = nullptr;
  const Sprite* sprite = nullptr;
};
REGISTER_CLASS(Sample);

// Heir leaves count and the weight of Cross to Parent, replaces steps whole and drops one child.
// Added is built on Parent again, which gives the heir a second Inner.
const std::string kFamily = R"(
Parent:
  Sample: {count: 1, steps: [1, 2], weights: {Cross: 2}, target: Inner}
  children:
    Dropped: {}
    Outer: {children: {Inner: {Sample: {}}}}
Heir:
  base: Parent
  Sample: {mood: Null, steps: [3], weights: {Null: 4}}
  children:
    Added: {base: Parent}
    Dropped: remove
)";

using ContentTest = EngineTest;

TEST_F(ContentTest, ATemplateBuildsOnItsBaseAndEachInstancePointsAtItsOwnNodes) {
  AddContent(Table::GameObjects, kFamily);
  // This earlier instance stays in the scene, so a target looked up by name alone could land on
  // its Inner.
  Instantiate(NeedTemplate("Heir"));
  Node* heir = Instantiate(NeedTemplate("Heir"));
  const Sample& sample = *heir->Get<Sample>();
  EXPECT_EQ(sample.count, 1);
  EXPECT_EQ(sample.mood, Sample::Mood::Null);
  EXPECT_EQ(sample.steps, std::vector{3});
  EXPECT_THAT(sample.weights, ::testing::ElementsAre(0, 2, 4));
  // Outer and Added, in that order, once Dropped is removed.
  ASSERT_EQ(heir->ChildCount(), 2);
  EXPECT_EQ(sample.target->node, heir->Child(0)->Child(0));
  EXPECT_EQ(heir->ChildAs<Sample>(1)->target->node, heir->Find("Added/Inner"));
}

/// The text at a path of map keys, or "absent".
std::string At(const Data& data, std::initializer_list<std::string_view> path) {
  const Data* at = &data;
  for (std::string_view key : path) {
    // A missing key ends the walk before the null is followed.
    if (!(at = at->Find(key))) return "absent";
  }
  return at->text;
}

TEST_F(ContentTest, HeirsOfOneBaseKeepTheirOwnChangesAndLeaveTheBaseAsWritten) {
  Library library;
  library.Add(Table::GameObjects, ParseYaml(R"(
Base:
  abstract: true
  Body: {speed: 1, look: {color: red, size: 2}}
  Path: [a, b]
Left: {base: Base, Body: {look: {color: blue}}, Path: [c]}
Right: {base: Base, Body: {speed: 3, look: remove}, Extra: 1}
)",
                                            Name("family.yaml")));
  // What a config would keep of the base before its heirs are merged.
  const Data& base = library.Find(Table::GameObjects, "Base")->data;
  const Data* baseLook = base.Find("Body")->Find("look");
  const Data& left = library.Find(Table::GameObjects, "Left")->data;
  const Data& right = library.Find(Table::GameObjects, "Right")->data;

  // Left changes only the color, so speed 1 and size 2 come from the base. Right's `look: remove`
  // takes out the whole map.
  const struct {
    const Data& asset;
    std::initializer_list<std::string_view> path;
    const char* text;
  } cases[] = {
      {base, {"Body", "speed"}, "1"},
      {base, {"Body", "look", "color"}, "red"},
      {base, {"Body", "look", "size"}, "2"},
      {base, {"Extra"}, "absent"},
      {left, {"Body", "speed"}, "1"},
      {left, {"Body", "look", "color"}, "blue"},
      {left, {"Body", "look", "size"}, "2"},
      {left, {"Extra"}, "absent"},
      {right, {"Body", "speed"}, "3"},
      {right, {"Body", "look"}, "absent"},
      {right, {"Extra"}, "1"},
  };
  for (const auto& [asset, path, text] : cases) {
    EXPECT_EQ(At(asset, path), text) << asset.key << " " << *path.begin() << "/.../" << *(path.end() - 1);
  }
  ASSERT_EQ(base.Find("Path")->items.size(), 2);
  EXPECT_EQ(left.Find("Path")->items.size(), 1);
  EXPECT_EQ(base.Find("Body")->Find("look"), baseLook);
  EXPECT_EQ(baseLook->Find("color")->text, "red");
  // Right changes nothing in Path, so it holds the base's own entries rather than a copy of them.
  EXPECT_EQ(&right.Find("Path")->items[0], &base.Find("Path")->items[0]);
}

TEST_F(ContentTest, AMistakeNamesItsFileLineAndField) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sample: {cuont: 1}", "cuont: is no field of Sample"},
      {"Sample: {count: 1.5}", "count: \"1.5\" is not a whole number"},
      {"Sample: {count: -1}", "count: must not be negative"},
      {"Sample: {mood: Glad}", "mood: \"Glad\" is none of: Calm Cross Null"},
      {"Sample: {steps: 3}", "steps: must be a list"},
      {"Sample: {sprite: nothing}", "sprite: there is no sprite"},
      {"Sample: {target: Nobody}", "target: there is no node"},
      {"Smaple: {}", "Smaple: is no component class"},
      {"layer: Sky", "layer: there is no layer"},
      {"base: Nothing", "base: \"Nothing\" is unknown"},
  };
  for (const auto& [yaml, complaint] : cases) {
    EXPECT_THAT(ErrorsOf([&] { Build(yaml); }), HasSubstr(std::string("inline.yaml:2: ") + complaint));
  }
  // Each is the other's base, so following the chain would never end; it has to be reported
  // instead.
  AddContent(Table::GameObjects, "{Egg: {base: Hen}, Hen: {base: Egg}}");
  EXPECT_THAT(ErrorsOf([] { NeedTemplate("Egg"); }), HasSubstr("is built on this asset"));
}

TEST_F(ContentTest, TruncatedAndGarbledFilesNeverCrash) {
  Random random;
  // The complaints are dropped: getting through every text is the whole check.
  ErrorsOf([&] {
    for (std::size_t cut = 0; cut < kFamily.size(); cut += 3) {
      std::string garbled = kFamily;
      garbled[cut] = static_cast<char>(random.Int(0, 256));
      // Two texts for each place: the file cut off there, which is empty at 0, and the full file
      // with that one byte replaced.
      for (const std::string& text : {kFamily.substr(0, cut), garbled}) {
        Restart();
        AddContent(Table::GameObjects, text);
        // FindTemplate rather than NeedTemplate, as a cut text may hold no Heir.
        Instantiate(FindTemplate("Heir"));
      }
    }
  });
}

}  // namespace
