// The name of a numbered data file, for the length of one call.
#pragma once

#include "shell/text/format_text.h"

class NumberedName {
 public:
  NumberedName(const char* format, int number) { formatText(text_, format, number); }
  operator const char*() const { return text_; }

 private:
  char text_[32];
};
