/*
 * Tests small helpers that have little in common: window sizes, coloured text, interface and scene
 * components, mod loading and fields reached by name. Each test sets up its own input and shares
 * no state with the others beyond the engine fixture.
 */
#include <unistd.h>

#include <fstream>

#include "combat/model/hit_contracts.h"
#include "core/custom_colors.h"
#include "core/mods/mod_loader.h"
#include "core/property.h"
#include "core/scene/day_light.h"
#include "core/serialized_dictionary.h"
#include "core/window/screen_change.h"
#include "engine/platform/window.h"
#include "engine/render/light.h"
#include "engine/ui/box.h"
#include "game/records/settings.h"
#include "support/engine_test.h"

namespace {

using Utilities = EngineTest;

TEST_F(Utilities, ADragIsCorrectedButASizeThatTheGameAsksForIsNot) {
  Build("base: Core/Window");
  Frames(1);
  Window& window = Window::Current();
  const struct {
    Vec2i dragged;
    DragEdge edge;
    Vec2i corrected;
  } drags[] = {
      {{1000, 900}, kMovedRight, {1360, 765}},
      {{1600, 600}, kMovedBottom, {1067, 600}},
      {{1600, 700}, kMovedTop, {1244, 700}},
      {{1600, 700}, kMovedTop | kMovedLeft, {1600, 900}},
      {{1700, 700}, kMovedBottom | kMovedRight, {1700, 956}},
      {{5000, 100}, kMovedTop | kMovedRight, {3840, 2160}},
  };
  for (const auto& [dragged, edge, corrected] : drags) {
    // Each drag starts from the same size, so that no result depends on the one before.
    window.SetSize({1600, 900});
    window.ReportSize(dragged, true, edge);
    EXPECT_EQ(window.Size(), corrected) << "edge " << edge;
  }
  // Both differences in size, 100 and 200, match the third pair, which gives left and top. With
  // that pair at zero, the same loss of height belongs to the bottom.
  EXPECT_EQ(EdgeOfDrag({1600, 900}, {1500, 700}, {100, 200}), kMovedLeft | kMovedTop);
  EXPECT_EQ(EdgeOfDrag({1600, 900}, {1600, 700}, {0, 0}), kMovedBottom);

  // Smaller than the width that a drag to the right is raised to, yet it stays, even through full
  // screen and back.
  window.SetSize({960, 540});
  for (const bool full : {true, false}) {
    window.fullScreen = full;
    Frames(1);
  }
  EXPECT_EQ(window.Size(), Vec2i(960, 540));
  EXPECT_EQ(WindowRules().LargestIn({2560, 1080}), Vec2i(1920, 1080));
  EXPECT_EQ(WindowRules().LargestIn({1920, 1200}), Vec2i(1920, 1080));
}

TEST_F(Utilities, ColoursTurnIntoTagsAndBack) {
  using namespace CustomColors;
  // Half of 255 rounds up to 128, which is 80 in hex. The braces in the text must come through
  // unchanged.
  EXPECT_EQ(ColorfulText("{a}", Color{0.5f, 1, 0}), "<color=#80FF00>{a}</color>");
  EXPECT_EQ(HexToRgb("##66CCFF", 0.5f), (Color{0.4f, 0.8f, 1, 0.5f}));
  EXPECT_EQ(FearText(), "<color=#800080>恐惧</color>");
  SettingMgr::Instance().SetLanguage(Language::zh_tw);
  EXPECT_EQ(FearText(), "Fear");
}

TEST_F(Utilities, AListGrowsWithItsEntries) {
  Node* list =
      Build("{Box: {size: 300}, GridLayout: {cell: 100, spacing: 10}, AutoViewPortHeight: {XCountPerPage: 3}}");
  for (int i = 0; i < 7; ++i) NewNode("Entry", list);
  EXPECT_EQ(list->Get<Box>()->Size(), Vec2(300, 410));
}

TEST_F(Utilities, AScrollingDecorationWrapsByItsBound) {
  Node* cloud =
      Build("LoopMove: {moveX: true, moveSpdX: -2, minX: -1, moveY: true, moveSpdY: 1, TomaxY: true, maxY: 9}");
  Wait(0.8f);
  // In 0.8 s it moves 1.6 to the left; passing the bound at -1 sets it back by 1, to -0.6. Upwards
  // it has covered 0.8, well short of maxY.
  EXPECT_LT(Distance(cloud->Position(), {-0.6f, 0.8f}), 0.05f);
}

TEST_F(Utilities, TheLightGoesThroughTheDayAndStaysAtMorning) {
  Node* sun = Build("{AmbientLight: {}, LightCtrl: {EveningColor: '#000000', MorningColor: '#000000'}}");
  for (const auto& [seconds, brightness] : {std::pair{240, 0.5f}, {375, 0.25f}, {750, 0.5f}, {5000, 0}}) {
    LightCtrl::Instance()->timer = seconds;
    Frames(1);
    EXPECT_FLOAT_EQ(sun->Get<Light>()->color.r, brightness) << seconds;
  }
}

TEST_F(Utilities, AModNeedsAPlainNameAndALibraryThatLoads) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on side by side out of each other's folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("swarmhold_mods_" + std::to_string(getpid()));
  // A name that leads out of the folder is refused before anything is created; the plain name
  // below creates the folder even though it holds no library yet.
  ModLoader::LoadModItem("Item_mod", "../Item_Test", "ModedItems", folder);
  EXPECT_FALSE(fs::exists(folder));
  ModLoader::LoadModItem("Item_mod", "Item_Test", "ModedItems", folder);
  EXPECT_TRUE(fs::exists(folder));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens it.
  std::ofstream(folder / "Item_Test.so") << "no library";
  ModLoader::LoadModItem("Item_mod", "Item_Test", "ModedItems", folder);
  EXPECT_TRUE(ModLoader::ModedItems().empty());
  fs::remove_all(folder);
}

struct Tuning : Config {
  void Describe(Fields& fields) override {
    // A local and no part of the object: it can be listed like the members, but the test expects
    // two properties out of the three listed, with speed at index 1.
    int legacy = 0;
    FIELDS(legacy, weights, speed);
    fields.Check(speed > 0, "speed", "must be above 0");
  }

  SerializedDictionary<std::string, int> weights;
  // The default does not pass the check in Describe, so the content has to give a value.
  float speed = 0;
};
REGISTER_CLASS(Tuning);

TEST_F(Utilities, ListedFieldsLoadAndAreReachedByName) {
  AddContent(Table::ScriptableObjects, "T: {class: Tuning, speed: 2, weights: {keys: [a, b, a], values: [1, 2, 3]}}");
  Tuning& tuning = *NeedConfig<Tuning>("T");
  EXPECT_EQ(tuning.weights.size(), 2u);
  // The key a comes twice and the later value, 3, wins, leaving two entries.
  EXPECT_EQ(tuning.weights.Get("a"), 3);
  ModifiesDic changes;
  changes["stat_attack"] = 0.5f;
  changes["stat_armor"] = -1;
  changes.PrepareToStore();
  // The keys keep the order in which they were added; sorted, stat_armor would come first.
  EXPECT_EQ(changes.keys, (std::vector<std::string>{"stat_attack", "stat_armor"}));
  EXPECT_EQ(changes.values, (std::vector<float>{0.5f, -1}));

  const std::vector<Property>& properties = Property::GetProperties<Tuning>();
  ASSERT_EQ(properties.size(), 2u);
  const Property& speed = properties[1];
  EXPECT_EQ(speed.name, "speed");
  EXPECT_TRUE(speed.SetValue(tuning, 5.f));
  // An int is refused for a float field, with no conversion, and the 5 set before stays.
  EXPECT_FALSE(speed.SetValue(tuning, 7));
  EXPECT_EQ(speed.GetValue<float>(tuning), 5);
  EXPECT_EQ(speed.GetValue<float>(Config()), std::nullopt);
}

}  // namespace
