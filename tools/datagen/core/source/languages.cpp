#include "datagen/core/source/languages.h"

#include <cstdio>

namespace datagen {

void reportUntranslated(const Where& file) {
  if (kEveryFileTranslated) fail(file, "there is no Japanese");
  std::fprintf(stderr, "%s has no Japanese yet\n", file.text().c_str());
}

void checkBothOrNeither(std::string_view english, std::string_view japanese, const Where& where) {
  if (english.empty() == japanese.empty()) return;
  fail(where,
       english.empty() ? "there is Japanese but no English" : "there is English but no Japanese");
}

}  // namespace datagen
