#include "engine/platform/preferences.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/base/files.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

class StoredPreferences : public EngineTest {
 protected:
  ~StoredPreferences() override { fs::remove_all(folder); }

  Preferences Reopened() const {
    Preferences preferences;
    preferences.Open(folder);
    return preferences;
  }

  static std::string Record(int generation) { return std::string(20000, 'a' + generation % 26) + "\"宝藏\n"; }

  static bool Store(Preferences& preferences, int generation) {
    preferences.SetInt("Generation", generation);
    preferences.SetText("Record", Record(generation));
    return preferences.Save();
  }

  const fs::path folder = fs::temp_directory_path() / ("swarmhold-preferences-" + std::to_string(getpid()));
};

TEST_F(StoredPreferences, AProcessKilledWhileSavingLeavesAWholeGeneration) {
  Preferences preferences = Reopened();
  ASSERT_TRUE(Store(preferences, 1));
  int last = 1;
  for (int attempt = 0; attempt < 60; ++attempt) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    for (int generation = last + 1; writer == 0; ++generation) Store(preferences, generation);
    usleep(attempt * 170);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    preferences = Reopened();
    ASSERT_GE(preferences.Int("Generation"), last);
    last = preferences.Int("Generation");
    ASSERT_EQ(preferences.Text("Record"), Record(last));
  }
  EXPECT_FALSE(fs::exists(folder / "preferences.damaged-1"));
}

TEST_F(StoredPreferences, ADamagedFileIsKeptAsideAndThePreviousOneUsed) {
  Preferences preferences = Reopened();
  Store(preferences, 1);
  Store(preferences, 2);
  const std::string good = *ReadFile(folder / "preferences");
  std::string oneLetterOff = good;
  oneLetterOff[good.size() / 2] = 'z';
  const std::vector<std::string> damages{"", good.substr(0, good.size() / 2), oneLetterOff, std::string(99, '\xff')};

  for (const std::string& damaged : damages) {
    std::ofstream(folder / "preferences") << damaged;
    preferences = Reopened();
    EXPECT_EQ(preferences.Int("Generation"), 1);
    EXPECT_TRUE(Store(preferences, 2));
  }
  for (std::size_t i = 0; i < damages.size(); ++i) {
    EXPECT_EQ(ReadFile(folder / ("preferences.damaged-" + std::to_string(i + 1))), damages[i]);
  }
}

TEST_F(StoredPreferences, AFailedWriteIsReportedAndLosesNothing) {
  Preferences preferences = Reopened();
  Store(preferences, 1);
  fs::create_symlink("/dev/full", folder / "preferences.new");
  EXPECT_FALSE(Store(preferences, 2));
  EXPECT_EQ(Reopened().Int("Generation"), 1);
}

}  // namespace
