#include <gmock/gmock.h>

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "support/engine_test.h"

namespace {

using ::testing::HasSubstr;

struct Sample final : Component {
  enum class Mood { Calm, Cross, Null };

  void Describe(Fields& fields) override {
    FIELDS(count, mood, weights, steps, target, sprite);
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
  Instantiate(NeedTemplate("Heir"));
  Node* heir = Instantiate(NeedTemplate("Heir"));
  const Sample& sample = *heir->Get<Sample>();
  EXPECT_EQ(sample.count, 1);
  EXPECT_EQ(sample.mood, Sample::Mood::Null);
  EXPECT_EQ(sample.steps, std::vector{3});
  EXPECT_THAT(sample.weights, ::testing::ElementsAre(0, 2, 4));
  ASSERT_EQ(heir->ChildCount(), 2);
  EXPECT_EQ(sample.target->node, heir->Child(0)->Child(0));
  EXPECT_EQ(heir->ChildAs<Sample>(1)->target->node, heir->Find("Added/Inner"));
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
  AddContent(Table::GameObjects, "{Egg: {base: Hen}, Hen: {base: Egg}}");
  EXPECT_THAT(ErrorsOf([] { NeedTemplate("Egg"); }), HasSubstr("is built on this asset"));
}

TEST_F(ContentTest, TruncatedAndGarbledFilesNeverCrash) {
  Random random;
  ErrorsOf([&] {
    for (std::size_t cut = 0; cut < kFamily.size(); cut += 3) {
      std::string garbled = kFamily;
      garbled[cut] = static_cast<char>(random.Int(0, 256));
      for (const std::string& text : {kFamily.substr(0, cut), garbled}) {
        Restart();
        AddContent(Table::GameObjects, text);
        Instantiate(FindTemplate("Heir"));
      }
    }
  });
}

}  // namespace
