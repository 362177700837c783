/*
 * Copies the player folder and game.cfg between a scenario and a record in the build folder.
 * Taking and leaving use the same two names, so that what one scenario leaves is what the next
 * finds. The player folder must be there in both directions, while a missing settings file is
 * passed over.
 */
#include "support/play/chapter_records.h"

#include <stdexcept>
#include <string>

#include "support/system/folders.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr char kPlayerFolder[] = "player";
constexpr char kSettings[] = "game.cfg";

// One level above the saves, so that what lies beside them, such as language.txt, goes into the
// record too.
fs::path playerFolder(const Play& play) { return play.savesFolder().parent_path(); }

}  // namespace

fs::path chapterRecord(std::string_view chain, int chapter) {
  return buildDir() / "campaign" / chain / ("chapter" + std::to_string(chapter));
}

void takeChapterRecord(Play& play, std::string_view chain, int chapter) {
  const fs::path record = chapterRecord(chain, chapter);
  if (!fs::is_directory(record / kPlayerFolder)) {
    throw std::runtime_error("no record of the end of chapter " + std::to_string(chapter) + " in " +
                             record.string() + ": its test plays first (ctest sees to that)");
  }
  // Files of the same name are replaced below; others that the scenario already has stay.
  fs::create_directories(playerFolder(play));
  fs::copy(record / kPlayerFolder, playerFolder(play),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  if (fs::exists(record / kSettings)) {
    fs::copy_file(record / kSettings, play.gameFolder() / kSettings,
                  fs::copy_options::overwrite_existing);
  }
}

void forgetChapterRecord(std::string_view chain, int chapter) {
  fs::remove_all(chapterRecord(chain, chapter));
}

void leaveChapterRecord(const Play& play, std::string_view chain, int chapter) {
  const fs::path record = chapterRecord(chain, chapter);
  // Another run may be reading the old one; the new one takes its place whole.
  const fs::path fresh = record.string() + ".new";
  // Leftovers of a run that broke off here would make the copy below fail, since it does not
  // overwrite.
  fs::remove_all(fresh);
  fs::create_directories(fresh);
  fs::copy(playerFolder(play), fresh / kPlayerFolder, fs::copy_options::recursive);
  if (fs::exists(play.gameFolder() / kSettings)) {
    fs::copy_file(play.gameFolder() / kSettings, fresh / kSettings);
  }
  // A folder cannot be renamed onto one that still holds files, so the old record goes first.
  fs::remove_all(record);
  fs::rename(fresh, record);
}

}  // namespace test
