/*
 * Damages stored progress at random and checks that what can be recovered is recovered. One test
 * garbles the preference files on disk and reopens them, the other garbles the records inside a
 * store and launches the game on them. Both run through Fuzz, which reseeds the shared generator
 * for each round, so a failure can be repeated from its seed.
 */
#include <unistd.h>

#include <fstream>

#include "engine/base/files.h"
#include "engine/base/random.h"
#include "engine/platform/preferences.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Must match what the game writes byte for byte, including field order and the 0.0, because an
// undamaged record is expected back unchanged.
const std::string kSave =
    R"({"Coin":120,"PowerUpCostCoin":30,"GameTime":0.0,"WinSummary":2,"LoseSummary":5,"PlayerID":["Z","A"],)"
    R"("PlayerWinCount":[2,0],"PlayerLoseCount":[1,4],"PowerUpID":["luck","armor"],"PowerUpLevel":[3,1],)"
    R"("UnlockCharacters":["A"]})";

/// A short run by default; SWARMHOLD_FUZZ_ROUNDS asks for a longer one. A round's number is its seed.
class SaveFuzz : public GameTest {
 protected:
  ~SaveFuzz() override { fs::remove_all(folder); }

  void Fuzz(int shortRun, const std::function<void()>& round) {
    const char* asked = std::getenv("SWARMHOLD_FUZZ_ROUNDS");
    // Stops after the first failing seed, which the trace names. A variable that is not a number
    // reads as 0 and runs no round.
    for (int seed = 1; seed <= (asked ? std::atoi(asked) : shortRun) && !HasFailure(); ++seed) {
      SCOPED_TRACE(seed);
      random.Seed(seed);
      round();
    }
  }

  /// Mostly swaps whole values, so that the result often still parses.
  std::string Garbled(std::string text) {
    // Integers at the 32-bit limits and one beyond 64 bits, a number too large for a float, and
    // values of the wrong type.
    static const std::vector<std::string> kValues{"-1",   "2147483647", "-2147483648", "99999999999999999999",
                                                  "1e38", "-1e300",     "0.5",         "null",
                                                  "true", "\"\"",       "[[]]",        "{}"};
    // A cut at position 0 leaves the text empty, and then there is no position left to draw.
    for (int edits = random.Int(1, 5); edits > 0 && !text.empty(); --edits) {
      const std::size_t at = random.Int(0, Count(text));
      switch (random.Int(0, 16)) {
        case 0: text.resize(at); break;
        case 1: text[at] = static_cast<char>(random.Int(0, 256)); break;
        case 2: text.erase(at, random.Int(1, 20)); break;
        // Thousands of open brackets test how the parser copes with deep nesting.
        case 3: text.insert(at, random.Int(1, 50000), '['); break;
        default:
          // With at on the opening quote of "Coin":120, start becomes 8 and the three characters
          // up to the comma are swapped. If no colon or bracket follows, npos + 1 wraps to 0 and
          // the first stretch of the text is replaced.
          const std::size_t start = text.find_first_of(":[", at) + 1;
          text.replace(start, text.find_first_of(",]}", start) - start, kValues[random.Int(0, Count(kValues))]);
      }
    }
    return text;
  }

  /// False if the file was left as it was.
  bool MaybeDamage(const fs::path& file) {
    const std::string good = *ReadFile(file);
    const std::string bytes = random.Int(0, 3) == 0 ? good : Garbled(good);
    std::ofstream(file, std::ios::binary) << bytes;
    // Compares the bytes, since an edit can happen to put back what was there.
    return bytes != good;
  }

  Random random;
  // The process id keeps test processes that run side by side out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("swarmhold-fuzz-" + std::to_string(getpid()));
};

TEST_F(SaveFuzz, TheNewestWholeFileIsUsedAndOutlivesTheNextSave) {
  Fuzz(40, [&] {
    // Also clears the damaged copies of the last round, so that their numbering starts at 1 again.
    fs::remove_all(folder);
    Preferences store;
    store.Open(folder);
    for (const char* generation : {"older", "newer"}) {
      store.SetText("SaveFile", generation + kSave);
      ASSERT_TRUE(store.Save());
    }
    const bool lostNewer = MaybeDamage(folder / "preferences");
    const bool lostOlder = MaybeDamage(folder / "preferences.previous");
    // Read before the store is reopened, to be compared with the files after the next save.
    const auto newer = ReadFile(folder / "preferences"), older = ReadFile(folder / "preferences.previous");

    store.Open(folder);
    EXPECT_EQ(store.Text("SaveFile"), !lostNewer ? "newer" + kSave : !lostOlder ? "older" + kSave : "");
    store.SetText("SaveFile", "newest");
    ASSERT_TRUE(store.Save());
    // A damaged newer file is set aside under its own name, while a whole one moves down to be the
    // previous copy.
    EXPECT_EQ(ReadFile(folder / (lostNewer ? "preferences.damaged-1" : "preferences.previous")), newer);
    if (!lostNewer) return;
    // When the newer file was damaged, a whole older one must stay in place rather than be pushed
    // out by the save.
    EXPECT_EQ(ReadFile(folder / (lostOlder ? "preferences.previous.damaged-1" : "preferences.previous")), older);
  });
}

TEST_F(SaveFuzz, TheMenusWorkOnAnyRecordsAndOnlyWhatWasDamagedIsLost) {
  Boot();
  SaveDataManager::Instance().Save();
  // A copy, from which every round starts again whatever the round before did to the store.
  const Preferences good = Preferences::Current();

  Fuzz(12, [&] {
    Restart();
    Preferences& store = Preferences::Current() = good;
    const std::string save = random.Int(0, 4) == 0 ? kSave : Garbled(kSave);
    store.SetText("SaveFile", save);
    for (const char* key : {"Settings", "Achievements"}) store.SetText(key, Garbled(good.Text(key)));
    Launch();
    const float volume = SettingMgr::Instance().setting_bgmVolume();
    // Written as a range so that a volume that is not a number fails too.
    EXPECT_TRUE(volume >= 0 && volume <= 1) << volume;
    OpenCharacterSelect();

    SaveDataManager::Instance().Save();
    const std::string written = store.Text("SaveFile");
    EXPECT_TRUE(save != kSave || written == kSave) << written;
    // The original text is put aside exactly when the game took the player for a new one, that is,
    // when the record could not be used.
    EXPECT_EQ(store.Text("SaveFile.unreadable"), SaveDataManager::Instance().isFirstInGame ? save : "");
    SaveDataManager::Instance().Load();
    SaveDataManager::Instance().Save();
    // Loading what was just written and saving it again must change nothing.
    EXPECT_EQ(store.Text("SaveFile"), written);
  });
}

}  // namespace
