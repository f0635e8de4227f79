/*
 * Saves preferences into scratch folders and checks what a freshly opened object finds after a
 * kill, damage, an obstacle in the way or a failed write. Each saved generation holds a number and
 * a text worked out from that number, so the two can be checked against each other. Most tests lay
 * down a known pair of copies, tamper with the files directly, reopen, and then save again to see
 * that saving still works. The last test leaves the files alone and compares the folder chosen
 * under different environment variables.
 */
#include "engine/platform/preferences.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

class StoredPreferences : public EngineTest {
 protected:
  ~StoredPreferences() override {
    fs::remove_all(folder);
    fs::remove_all(outside);
  }

  // Reads from disk into a new object, so nothing that an earlier object still holds in memory can
  // make a test pass.
  Preferences Reopened() const {
    Preferences preferences;
    preferences.Open(folder);
    return preferences;
  }

  // Twenty thousand equal letters make the write long enough to be interrupted. Generation 1 gives
  // 'b', and so does 27, so the number has to be compared as well. The tail adds a quote,
  // multi-byte characters and a line break.
  static std::string Record(int generation) { return std::string(20000, 'a' + generation % 26) + "\"宝藏\n"; }

  static bool Store(Preferences& preferences, int generation) {
    preferences.SetInt("Generation", generation);
    preferences.SetText("Record", Record(generation));
    return preferences.Save();
  }

  /// Two generations on disk, the second current and the first previous.
  Preferences StoreTwo() {
    // Copies set aside by an earlier case would shift the numbers in later names, so each call
    // starts without a folder.
    fs::remove_all(folder);
    Preferences preferences = Reopened();
    Store(preferences, 1);
    Store(preferences, 2);
    return preferences;
  }

  /// The file of a save of that generation.
  std::string FileOf(int generation) const {
    // Saved outside the tested folder, whose own copies stay as they are.
    const fs::path elsewhere = outside / "copy";
    Preferences preferences;
    preferences.Open(elsewhere);
    Store(preferences, generation);
    return *ReadFile(elsewhere / "preferences");
  }

  // The stream is a temporary, closed at the end of the statement, so the bytes can be read back
  // on the next line.
  static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

  // Declared before the two folders, whose names are built from it: members are initialised in the
  // order of their declaration.
  const std::string pid = std::to_string(getpid());
  const fs::path folder = fs::temp_directory_path() / ("swarmhold-preferences-" + pid);
  const fs::path outside = fs::temp_directory_path() / ("swarmhold-outside-" + pid);
};

TEST_F(StoredPreferences, AProcessKilledWhileSavingLeavesAWholeGeneration) {
  Preferences preferences = Reopened();
  ASSERT_TRUE(Store(preferences, 1));
  int last = 1;
  for (int attempt = 0; attempt < 60; ++attempt) {
    const pid_t writer = fork();
    // A failed fork gives -1, and kill(-1) would signal every process this user may signal, so the
    // test has to stop here.
    ASSERT_GE(writer, 0);
    // Only the child enters this loop, and it never leaves it: it saves until it is killed.
    for (int generation = last + 1; writer == 0; ++generation) Store(preferences, generation);
    // The delay grows from 0 to about 10 milliseconds (59 * 170 microseconds), so the kills land
    // at different moments of a save.
    usleep(attempt * 170);
    kill(writer, SIGKILL);
    // Waits until the child is gone; until then it could still be changing the folder that is read
    // next.
    waitpid(writer, nullptr, 0);

    preferences = Reopened();
    // The child may have finished no save or many, so the number can stay or rise, but it must not
    // fall.
    ASSERT_GE(preferences.Int("Generation"), last);
    last = preferences.Int("Generation");
    ASSERT_EQ(preferences.Text("Record"), Record(last));
    ASSERT_EQ(preferences.FellBack(), Preferences::Fallback::None);
  }
  EXPECT_FALSE(fs::exists(folder / "preferences.damaged-1"));
}

TEST_F(StoredPreferences, ADamagedFileIsKeptAsideAndThePreviousOneUsed) {
  Preferences preferences = StoreTwo();
  const std::string good = *ReadFile(folder / "preferences");
  std::string oneLetterOff = good;
  // Size and shape stay the same, so this damage shows only to a check of the contents.
  oneLetterOff[good.size() / 2] = 'z';
  const std::vector<std::string> damages{"", good.substr(0, good.size() / 2), oneLetterOff, std::string(99, '\xff')};

  for (std::size_t i = 0; i < damages.size(); ++i) {
    Write(folder / "preferences", damages[i]);
    preferences = Reopened();
    EXPECT_EQ(preferences.Int("Generation"), 1);
    EXPECT_EQ(preferences.FellBack(), Preferences::Fallback::PreviousCopy);
    // Each opening reports just the copy it set aside itself, while the number counts on: the
    // third damage becomes preferences.damaged-3.
    EXPECT_EQ(preferences.DamagedCopies(), std::vector{"preferences.damaged-" + std::to_string(i + 1)});
    // Makes generation 1 the previous copy again, as the next round expects.
    EXPECT_TRUE(Store(preferences, 2));
  }
  for (std::size_t i = 0; i < damages.size(); ++i) {
    EXPECT_EQ(ReadFile(folder / ("preferences.damaged-" + std::to_string(i + 1))), damages[i]);
  }
}

TEST_F(StoredPreferences, WhatStandsInPlaceOfACopyIsMovedAsideAndNothingOutsideIsWritten) {
  struct Case {
    const char* what;
    const char* at;
    std::function<void(const fs::path&)> place;
    /// The generation that is found, and where the obstacle ends up; empty when a save simply replaces it.
    int found;
    const char* keptAs;
  };
  const fs::path target = outside / "elsewhere";
  const auto folderWithAFile = [](const fs::path& at) { fs::create_directories(at / "inside"); };
  const auto link = [&](const fs::path& at) { fs::create_symlink(target, at); };
  // Opening a pipe to read waits for a writer, and there is none, so code that opens it without
  // looking at its type first would hang.
  const auto pipe = [](const fs::path& at) { mkfifo(at.c_str(), S_IRUSR | S_IWUSR); };
  // 100 GiB by its size but with next to nothing stored, so it is quick to make and ruinous to
  // read whole.
  const auto hugeAndSparse = [](const fs::path& at) {
    Write(at, "");
    fs::resize_file(at, std::uintmax_t{100} << 30);
  };
  const Case cases[] = {
      {"a folder", "preferences.new", folderWithAFile, 2, ""},
      {"a link", "preferences.new", link, 2, ""},
      {"a folder", "preferences.previous", folderWithAFile, 2, "preferences.previous.damaged-1"},
      {"a link", "preferences.previous", link, 2, "preferences.previous.damaged-1"},
      {"a pipe", "preferences.previous", pipe, 2, "preferences.previous.damaged-1"},
      {"a folder", "preferences", folderWithAFile, 1, "preferences.damaged-1"},
      {"a pipe", "preferences", pipe, 1, "preferences.damaged-1"},
      {"a huge sparse file", "preferences", hugeAndSparse, 1, "preferences.damaged-1"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(Format("{0} at {1}", test.what, test.at));
    Preferences preferences = StoreTwo();
    fs::create_directories(outside);
    Write(target, "not ours");
    // The name has to be free, as neither a link nor a pipe can be created over an existing file.
    if (test.at != std::string("preferences.new")) fs::remove(folder / test.at);
    test.place(folder / test.at);

    preferences = Reopened();
    EXPECT_EQ(preferences.Int("Generation"), test.found);
    EXPECT_EQ(preferences.FellBack(),
              test.found == 1 ? Preferences::Fallback::PreviousCopy : Preferences::Fallback::None);
    // Two saves, so that both the current and the previous copy are replaced after the obstacle
    // was met.
    ASSERT_TRUE(Store(preferences, 3));
    ASSERT_TRUE(Store(preferences, 4));
    EXPECT_EQ(Reopened().Int("Generation"), 4);
    EXPECT_EQ(ReadFile(target), "not ours");
    if (*test.keptAs) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(folder / test.keptAs))) << test.keptAs;
    }
    fs::remove_all(outside);
  }
}

TEST_F(StoredPreferences, TheNewestWholeCopyIsUsedWhenTheOthersAreDamaged) {
  struct Case {
    const char* unfinished;
    int found;
  };
  const std::string whole = FileOf(3);
  const Case cases[] = {{"whole", 3}, {"cut short", 0}, {"missing", 0}};
  for (const auto& [unfinished, found] : cases) {
    SCOPED_TRACE(unfinished);
    StoreTwo();
    if (unfinished == std::string("whole")) Write(folder / "preferences.new", whole);
    // 5000 bytes are far fewer than the record's letters alone, so the copy ends before its data
    // does.
    if (unfinished == std::string("cut short")) Write(folder / "preferences.new", whole.substr(0, 5000));
    Write(folder / "preferences", "{}");
    Write(folder / "preferences.previous", whole.substr(1));

    Preferences preferences = Reopened();
    EXPECT_EQ(preferences.Int("Generation"), found);
    EXPECT_EQ(preferences.FellBack(), found == 0 ? Preferences::Fallback::Nothing : Preferences::Fallback::None);
    // The save that was cut off once its copy was whole is finished, so that the next one cannot lose it.
    EXPECT_EQ(ReadFile(folder / "preferences") == whole, found == 3);
    ASSERT_TRUE(Store(preferences, 4));
    EXPECT_EQ(ReadFile(folder / "preferences.damaged-1"), "{}");
    // Compared to a bool first, so that a failure does not print twenty thousand letters.
    EXPECT_TRUE(ReadFile(folder / "preferences.previous.damaged-1") == whole.substr(1));
  }
}

TEST_F(StoredPreferences, AFailedSaveNamesTheStepAndLosesNothing) {
  struct Case {
    const char* step;
    std::function<void()> obstruct, clear;
  };
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
  // raise it again afterwards.
  const rlimit tiny{100, limit.rlim_max};
  const fs::path blocked = folder / "blocked";
  const Case cases[] = {
      {"cannot create the folder", [&] { Write(blocked, ""); }, [&] { fs::remove(blocked); }},
      {"cannot write preferences.new", [&] { setrlimit(RLIMIT_FSIZE, &tiny); },
       [&] { setrlimit(RLIMIT_FSIZE, &limit); }},
  };
  // Past the limit a write fails instead of ending the process.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.step);
    StoreTwo();
    Preferences inner;
    inner.Open(blocked / "swarmhold");
    test.obstruct();
    // The first case saves below a name that is now a plain file, the second into the folder that
    // StoreTwo filled. Opening under the limit works, since it holds back writing and not reading.
    Preferences& preferences = test.step == std::string("cannot create the folder") ? inner : (inner = Reopened());
    ::testing::internal::CaptureStderr();
    const bool saved = Store(preferences, 3);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Cleared before the checks, because the limit holds for the whole process, the test's own
    // output included.
    test.clear();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(preferences.LastSaveFailed());
    EXPECT_NE(log.find(test.step), std::string::npos) << log;
    EXPECT_EQ(Reopened().Int("Generation"), 2);
  }
  signal(SIGXFSZ, oldHandler);
}

TEST_F(StoredPreferences, TheFolderIsInTheHomeFolderThatTheUserDatabaseGivesWhenHomeIsUnusable) {
  struct Case {
    const char *data, *home, *expected;
  };
  const char* database = getpwuid(getuid())->pw_dir;
  // Copied into a string at once, as a later look into the user database may overwrite what
  // getpwuid returned.
  const std::string fromDatabase = (fs::path(database) / ".local/share/game").string();
  // An absolute data folder wins. A relative one is passed over for the home folder, and a home
  // that is unset, empty or relative gives way to the database.
  const Case cases[] = {
      {"/data", "/home/ada", "/data/game"},     {"data", "/home/ada", "/home/ada/.local/share/game"},
      {nullptr, nullptr, fromDatabase.c_str()}, {"", "", fromDatabase.c_str()},
      {nullptr, "home", fromDatabase.c_str()},
  };
  const std::string kept[] = {getenv("XDG_DATA_HOME") ?: "", getenv("HOME") ?: ""};
  for (const auto& [data, home, expected] : cases) {
    SCOPED_TRACE(Format("XDG_DATA_HOME={0} HOME={1}", data ?: "(unset)", home ?: "(unset)"));
    data ? setenv("XDG_DATA_HOME", data, 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home, 1) : unsetenv("HOME");
    EXPECT_EQ(Preferences::UserFolder("game"), fs::path(expected));
  }
  kept[0].empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", kept[0].c_str(), 1);
  setenv("HOME", kept[1].c_str(), 1);
}

}  // namespace
