// The starter campaign's credits, as their source words them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "datagen/core/source/source_tree.h"
#include "datagen/core/source/toml.h"

namespace datagen {
namespace {

TEST(StarterCredits, EveryRoleSaysWhatWasMadeAndNamesWhatItWasMadeWith) {
  SourceTree tree(MORVALE_SOURCE_DIR);
  const SourceScope scope(tree, SourceScope::Role::kEntryFunction);
  const Toml pictures = Toml::load("skins/pictures.toml");

  std::set<std::string> firstLines;
  std::string everything;
  int roles = 0;
  for (const Toml& page : pictures.itemsOf("credits")) {
    // Pages without a heading among their values are not roles. The count of roles below keeps the
    // test from passing when too many pages are skipped.
    if (!page.has("values") || !page["values"].has("heading")) continue;
    ++roles;
    const Toml values = page["values"];
    const std::string& heading = values["heading"].text();
    for (const char* key : {"first", "first_ja"}) {
      const std::string line = values.textOr(key, "");
      EXPECT_FALSE(line.empty()) << heading << " has no " << key;
      // One set serves both languages, so a Japanese line that merely repeats the English one
      // fails as well.
      EXPECT_TRUE(firstLines.insert(line).second) << heading << " repeats " << line;
    }
    for (const Toml& value : values.items()) {
      // The line break keeps the end of one text and the start of the next from forming a name
      // together.
      if (value.isText()) everything += value.text() + '\n';
    }
  }
  EXPECT_GE(roles, 7);
  for (const char* used : {"M PLUS", "FreeType", "FluidSynth", "TimGM6mb", "GLFW", "OpenAL", "zlib",
                           "Vorbis", "Theora", "librsvg", "freealut", "GLU", "Google Benchmark"}) {
    EXPECT_NE(everything.find(used), std::string::npos) << used << " goes uncredited";
  }
}

}  // namespace
}  // namespace datagen
