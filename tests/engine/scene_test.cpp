/*
 * Runs small scenes frame by frame and checks when components get their hooks, when nodes go away,
 * and how nodes are moved and searched. Probes write into one shared string, so the order of hooks
 * across several nodes can be compared as text. A scene switch or a destruction is asked for first
 * and done as frames run, so the tests ask, run frames and then look.
 */
#include "engine/scene/clock.h"
#include "support/engine_test.h"

namespace {

std::string trace;

/// Writes its hooks into `trace`.
class HookProbe final : public Component {
  void Note(const char* hook) { trace += node->name.Text().substr(0, 1) + "." + hook + " "; }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};
REGISTER_CLASS(HookProbe);

struct StepCounter final : Component {
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override { ++frames; }
  int steps = 0, frames = 0;
};

/// One of many kinds of component, some of which share a base, for a node that is asked for many.
struct Part : Component {};
template <int kKind>
struct PartOf final : Part {};

class SceneTest : public EngineTest {
 protected:
  // A former test may leave hooks behind as it closes, so each test starts from an empty trace.
  SceneTest() { trace.clear(); }
  // Hands over the hooks noted since the last call and empties the trace, so each expectation
  // covers its own stretch.
  static std::string Trace() { return std::exchange(trace, ""); }
};

TEST_F(SceneTest, AnOldSceneIsWhollyGoneBeforeTheNewOneWakesInOrder) {
  AddContent(Table::Scenes, R"(
First: {children: {a: {HookProbe: {}}, p: {HookProbe: {}}}}
Second: {children: {b: {HookProbe: {}, children: {c: {HookProbe: {}}}}, h: {active: false, HookProbe: {}}}}
)");
  LoadScene("First");
  const Ref<Node> leaving = Scene::Current().Find("a"), staying = Scene::Current().Find("p");
  KeepAcrossScenes(staying);
  // The load is held before the switch: two frames on, no hook of the new scene has run and the
  // old one is untouched.
  Scene::Current().BeginLoad("Second");
  Frames(2);
  EXPECT_EQ(Trace(), "a.create p.create a.enable p.enable a.start p.start ");

  Scene::Current().AllowSwitch();
  Frames(2);
  // The kept `p` adds no hook here, and the inactive `h` is not even created.
  EXPECT_EQ(Trace(), "a.disable a.destroy b.create c.create b.enable c.enable b.start c.start ");
  EXPECT_FALSE(leaving);
  EXPECT_TRUE(staying);
}

TEST_F(SceneTest, AnInactiveTemplateIsCreatedAtOnceAndDestroyedAtTheFramesEnd) {
  Node* node = Build("{active: false, HookProbe: {}, children: {h: {active: false, HookProbe: {}}}}");
  Frames(1);
  // The inactive root is created, but its inactive child is not, so `h` stays silent even when it
  // is destroyed below.
  EXPECT_EQ(Trace(), "B.create ");

  node->SetActive(true);
  Destroy(node);
  // Asking twice in one frame still gives a single disable and destroy.
  Destroy(node);
  EXPECT_TRUE(Alive(node));
  Frames(1);
  EXPECT_EQ(Trace(), "B.enable B.start B.disable B.destroy ");
  EXPECT_FALSE(Alive(node));
  EXPECT_FALSE(Alive(node->Child(0)));
  EXPECT_EQ(node->Get<HookProbe>(), nullptr);
}

TEST_F(SceneTest, PhysicsStepsFollowGameTimeAndALongFrameIsCutShort) {
  const auto* counter = NewNode("counter")->Add<StepCounter>();
  Frames(1, 10);
  EXPECT_EQ(counter->steps, 16);
  Clock::SetScale(0);
  Frames(5, 0.1f);
  EXPECT_EQ(counter->steps, 16);
  // The one long frame and the five at scale 0: frames go on while game time stands still.
  EXPECT_EQ(counter->frames, 6);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlace) {
  Node* parent = Build("{position: [10, 0], rotation: 90, scale: [-2, 2]}");
  Node* child = Build("{position: [1, 0], rotation: 30}");
  child->SetParent(parent);
  EXPECT_LT(Distance(child->Position(), {1, 0}), 1e-4f);
  EXPECT_FLOAT_EQ(child->Rotation(), 30);
  EXPECT_EQ(child->WorldScale(), kOne);

  Node* other = Build("{position: [1, 0]}");
  other->SetParent(parent, Keep::Local);
  parent->Move({0, 5});
  // The local (1, 0) is scaled to (-2, 0), turned by 90 degrees to (0, -2), set at (10, -2) by the
  // parent and moved up by 5.
  EXPECT_LT(Distance(other->Position(), {10, 3}), 1e-4f);
  // The child still hangs under this parent, so the call would close a ring.
  EXPECT_NE(ErrorsOf([&] { parent->SetParent(child); }), "");
}

TEST_F(SceneTest, ANodeFindsEachComponentItIsAskedForHoweverManyKindsAndAfterThoseChange) {
  Node* node = Build("{}");
  const auto first = node->Add<PartOf<1>>();
  const auto third = node->Add<PartOf<3>>();
  const auto fifth = node->Add<PartOf<5>>();
  // Kinds that it has and lacks, asked for in turns and over again, so that what it keeps must grow.
  const auto ask = [&] {
    EXPECT_EQ(node->Get<PartOf<1>>(), first);
    EXPECT_EQ(node->Get<PartOf<2>>(), nullptr);
    EXPECT_EQ(node->Get<PartOf<3>>(), third);
    EXPECT_EQ(node->Get<PartOf<4>>(), nullptr);
    EXPECT_EQ(node->Get<PartOf<5>>(), fifth);
    EXPECT_EQ(node->Get<PartOf<6>>(), nullptr);
    EXPECT_EQ(node->Get<PartOf<7>>(), nullptr);
    EXPECT_EQ(node->Get<PartOf<8>>(), nullptr);
    EXPECT_EQ(node->Get<PartOf<9>>(), nullptr);
    EXPECT_EQ(node->Get<Part>(), first);
  };
  ask();
  ask();

  Destroy(first);
  Frames(1);
  EXPECT_EQ(node->Get<PartOf<1>>(), nullptr);
  EXPECT_EQ(node->Get<Part>(), third) << "the next of that base";
  // The node has already answered null for this kind, and that answer must not outlive the new
  // component.
  const auto second = node->Add<PartOf<2>>();
  EXPECT_EQ(node->Get<PartOf<2>>(), second);
  EXPECT_EQ(node->Get<PartOf<5>>(), fifth);
  EXPECT_EQ(node->Get<PartOf<9>>(), nullptr);
}

}  // namespace
