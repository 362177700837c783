// Reading data/, and the names by which sources refer to ids. For entry functions and jobs only:
// each answer is noted as an input of whoever asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/core/error.h"

namespace datagen {

/// A whole file. `path` is counted from data/ ("texts/menu.csv"), or absolute for an installed
/// file such as a sound font. `from` is the line to blame when it is missing.
const std::string& readSource(const std::string& path, const Where& from = {});

bool sourceExists(const std::string& path);

/// The sorted paths of the files in and below a folder of data/ whose names end in `suffix`.
std::vector<std::string> listSources(const std::string& folder, const std::string& suffix);

/// "texts/menu.csv" gives "menu".
std::string stemOf(std::string_view path);

/// A line of a file, by the path that readSource takes.
Where sourceLine(const std::string& path, int line = 0);

/// True the first time that this build is told of it: for a warning that many readers give.
bool isFirstNotice(const std::string& notice);

/// Gives an id a name, for all areas. Entry functions only. A kind is a namespace of
/// src/records/ids/ ("flag", "se"), "text", or a new word. Repeating a name is a mistake unless
/// the id is the same.
void defineName(const std::string& kind, std::string_view name, int id, const Where& where);

/// The id of a name, or of a plain number. "kIronSword", "iron_sword" and "Iron Sword" are one
/// name, and "flag::kFoo" brings its own kind. A job sees every area's names; an entry function
/// those of src/records/ids/ and of the areas before it.
int idOf(const std::string& kind, std::string_view name, const Where& where);

bool hasName(const std::string& kind, std::string_view name);

struct NamedId {
  std::string name;  ///< As it was first written.
  int id;
  std::string file = {};  ///< Where it was first written, such as "src/records/ids/flags.h".
  /// In a header, the first line of the comment over its group of names ("Bosses."); else empty.
  std::string group = {};
};

/// Every name of a kind, by ascending id.
std::vector<NamedId> namesOf(const std::string& kind);

}  // namespace datagen
