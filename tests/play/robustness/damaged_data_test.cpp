// Starts the game with one of its data files missing, empty or cut in half.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "game/town/title.h"
#include "library/pack/pack_files.h"
#include "records/formats/containers/data_index.h"
#include "shell/data/content_packs.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"
#include "support/play/play_steps.h"

namespace {

namespace fs = std::filesystem;
using data_index::PlatformEntry;

/// Read only by screens that come later.
constexpr std::string_view kNotReadAtBoot[] = {"STAFFROLL.DAT"};
/// Without one of these no word could be shown, so the game ends as it does without its data.
constexpr std::string_view kTextFiles[] = {"FONTDATA_NEW.DAT", "FONTDATA_OLD.DAT",
                                           "STRINGLISTDATABASE.DAT"};

/// The Japanese twins are read only by a player who reads Japanese, through the same loaders.
bool isJapaneseTwin(std::string_view name) {
  const std::string_view prefix = data_index::kJapanesePrefix;
  return name.size() > prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), name.begin(),
                    [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

/// The English file that a twin stands in for.
std::string englishOf(const std::string& name) {
  return isJapaneseTwin(name) ? name.substr(data_index::kJapanesePrefix.size()) : name;
}

class PlayDamagedData : public test::Play {
 protected:
  /// The files are damaged through their entries in a copy of the index.
  PlayDamagedData() {
    // A damaged layout table may size a window to anything.
    checkTextFit(false);
    const fs::path path = gameFolder() / "DATA.DAT";
    fs::remove(path);
    fs::copy_file(test::gameDir() / "DATA.DAT", path);
    index_.open(path, std::ios::in | std::ios::out | std::ios::binary);
    data_index::Header header{};
    index_.read(reinterpret_cast<char*>(&header), data_index::kShortHeaderSize);
    entries_.resize(header.count);
    index_.read(reinterpret_cast<char*>(entries_.data()), header.count * sizeof(PlatformEntry));
  }

  /// A Japanese player's boot reads the twins in place of their English files, and only them.
  void playWithEachFile(void (*damage)(PlatformEntry&), bool japanese = false) {
    ASSERT_FALSE(entries_.empty());
    if (japanese) test::speakJapanese(*this);
    earlierSitting([&] { playWithout("nothing"); });
    for (const PlatformEntry& entry : entries_) ASSERT_FALSE(complainsOf(entry.name)) << entry.name;

    for (std::size_t place = 0; place < entries_.size(); ++place) {
      PlatformEntry entry = entries_[place];
      const std::string name = entry.name;
      if (std::ranges::count(kNotReadAtBoot, englishOf(name)) || isJapaneseTwin(name) != japanese) {
        continue;
      }
      SCOPED_TRACE(name);
      damage(entry);
      writeEntry(place, entry);
      EXPECT_NO_THROW(earlierSitting([&] { playWithout(name); }));
      EXPECT_TRUE(complainsOf(name));
      writeEntry(place, entries_[place]);
    }
  }

  /// Empties a file, and returns what it held.
  std::string takeOut(const std::string& name) {
    const auto found = std::ranges::find(entries_, name, &PlatformEntry::name);
    PlatformEntry entry = entries_.at(found - entries_.begin());
    std::string bytes(std::exchange(entry.storedSize, 0), '\0');
    index_.seekg(entry.offset).read(bytes.data(), bytes.size());
    writeEntry(found - entries_.begin(), entry);
    return bytes;
  }

 private:
  void writeEntry(std::size_t place, const PlatformEntry& entry) {
    index_.seekp(data_index::kShortHeaderSize + place * sizeof entry);
    index_.write(reinterpret_cast<const char*>(&entry), sizeof entry).flush();
  }

  /// Only the two compressed files and the texts are indispensable.
  void playWithout(const std::string& damaged) {
    const std::string name = englishOf(damaged);
    if (name == "START.LZS") {
      const test::Hush hush;
      EXPECT_EQ(runProgram(), kExitFailed);
      return;
    }
    try {
      test::reachTitleMenu(*this);
    } catch (const std::runtime_error&) {
      // A text file cut behind what is read still serves.
      EXPECT_EQ(std::ranges::count(kTextFiles, name), 1) << "the game did not start";
      EXPECT_TRUE(gameAborted);
      return;
    }
    test::chooseTitleRow(*this, title_row::kNewGame);
    waitUntil("the title's end", [] { return gameAborted || Mmode != game_mode::kTitle; });
    if (!gameAborted) {
      press(pad::kConfirm, 40);
      look();
    }
    EXPECT_EQ(quit(), name == "START_VM.LZS" ? kExitFailed : kExitOrderly);
  }

  /// An archive is also named whenever it is loaded, which does not count; nor does a twin's
  /// English file, which a line on the twin must not name in its place.
  bool complainsOf(const std::string& name) const {
    const std::string file = std::regex_replace(name, std::regex("[./]"), "\\$&");
    return std::regex_search(log(), std::regex("(^|[^/\\w])" + file + "(?! load\\()",
                                               std::regex::icase | std::regex::multiline));
  }

  std::fstream index_;
  std::vector<PlatformEntry> entries_;
};

TEST_F(PlayDamagedData, AContentPackStandsInForTheBaseFiles) {
  const fs::path folder = gameFolder() / "PSP/GAME/KXTA73920";
  fs::create_directories(folder);
  std::ofstream(folder / "DL_US_05.EDAT") << test::packOf(
      {{"cutinPack.dat", takeOut("CUTINPACK.DAT")}, {"start.lzs", takeOut("START.LZS")}});
  test::startNewGame(*this);
  EXPECT_EQ(ss32UseDlFile, 5);
  EXPECT_EQ(ss32ErrorCount, 0);
}

TEST_F(PlayDamagedData, Missing) {
  // A change to the last letter keeps the index sorted.
  playWithEachFile([](PlatformEntry& entry) { entry.name[std::strlen(entry.name) - 1] = 'Z'; });
}

TEST_F(PlayDamagedData, Empty) {
  playWithEachFile([](PlatformEntry& entry) { entry.storedSize = 0; });
}

TEST_F(PlayDamagedData, CutInHalf) {
  playWithEachFile([](PlatformEntry& entry) { entry.storedSize /= 2; });
}

// A missing twin leaves the English file to be read, so only damage is told.
TEST_F(PlayDamagedData, JapaneseTwinEmpty) {
  playWithEachFile([](PlatformEntry& entry) { entry.storedSize = 0; }, true);
}

TEST_F(PlayDamagedData, JapaneseTwinCutInHalf) {
  playWithEachFile([](PlatformEntry& entry) { entry.storedSize /= 2; }, true);
}

}  // namespace
