/*
 * Steps an engine by hand, so a wait is a number of frames and not time on a clock. A fixture
 * takes the error count it finds as its starting point, `ErrorsOf` adds what its action logs, and
 * the destructor requires the final count to match.
 */
#include "support/engine_test.h"

#include "engine/base/log.h"

EngineTest::~EngineTest() {
  // The engine goes first, so errors logged while it shuts down are counted too.
  engine.reset();
  EXPECT_EQ(LoggedErrorCount(), expectedErrors_) << "last error: " << LastLoggedError();
}

int EngineTest::ErrorsSoFar() { return LoggedErrorCount(); }

void EngineTest::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) engine->Frame(seconds);
}

void EngineTest::Wait(float seconds) { Frames(Round(seconds / kFrameSeconds)); }

bool EngineTest::WaitUntil(const std::function<bool()>& done, float seconds) {
  // A condition that already holds costs no frame, and the last frame's result is still seen by
  // the final call.
  for (int left = Round(seconds / kFrameSeconds); left > 0 && !done(); --left) Frames(1);
  return done();
}

Node* EngineTest::Build(const std::string& yaml, Node* parent) {
  const std::string name = Format("Built{0}", built_++);
  std::string indented = name + ":\n ";
  // The text moves one space under its new name: "a: 1\nb: 2" becomes "Built0:\n a: 1\n b: 2".
  for (const char c : yaml) indented += c == '\n' ? "\n " : std::string(1, c);
  AddContent(Table::GameObjects, indented);
  return Instantiate(NeedTemplate(name), parent);
}

void EngineTest::LoadScene(std::string_view name) {
  Scene::Current().BeginLoad(name);
  Scene::Current().AllowSwitch();
  Frames(1);
}

void EngineTest::Restart() {
  // Assigning alone would construct the new engine while the old one was still alive.
  engine.reset();
  engine = std::make_unique<Engine>();
}

std::string EngineTest::ErrorsOf(const std::function<void()>& action) {
  const int before = LoggedErrorCount();
  action();
  expectedErrors_ += LoggedErrorCount() - before;
  return LoggedErrorCount() > before ? LastLoggedError() : "";
}

std::string EngineTest::LogOf(const std::function<void()>& action) {
  SetLogLevel(LogLevel::Info);
  ::testing::internal::CaptureStderr();
  action();
  const std::string written = ::testing::internal::GetCapturedStderr();
  SetLogLevel(LogLevel::Warning);
  std::string lines;
  for (std::size_t start = 0; start < written.size();) {
    const std::size_t end = std::min(written.find('\n', start), written.size());
    const std::string line = written.substr(start, end - start);
    // Cuts at the first ": " only, so "Info: a: b" gives "a: b".
    const std::size_t text = line.find(": ");
    lines += (text == std::string::npos ? line : line.substr(text + 2)) + "\n";
    start = end + 1;
  }
  return lines;
}
