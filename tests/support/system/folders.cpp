/*
 * Finds the build tree from the place of the running program, and makes the scratch folders that
 * tests fill with links to its data.
 */
#include "support/system/folders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test {

namespace fs = std::filesystem;

// A program at /b/tests/run gives /b: the first parent is its own folder, the second the build
// folder.
fs::path buildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

void linkGameData(const fs::path& folder) {
  for (const fs::directory_entry& file : fs::directory_iterator(gameDir())) {
    const fs::path extension = file.path().extension();
    // ja/ holds the Japanese twins of the files that are not packed, such as the movies.
    const bool japaneseTwins = file.is_directory() && file.path().filename() == "ja";
    if (extension != ".DAT" && extension != ".ogm" && !japaneseTwins) continue;
    fs::create_symlink(file, folder / file.path().filename());
  }
}

TempDir::TempDir() {
  std::string name = fs::temp_directory_path() / "morvale2-test-XXXXXX";
  // mkdtemp writes the real name over the six X's in place, so the path is taken from the string
  // only afterwards.
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
  path_ = name;
}

TempDir::~TempDir() {
  // With an error code to fill, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace test
