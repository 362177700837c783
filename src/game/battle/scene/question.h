// The battle's yes/no box. Its chosen row is `sy`. Main thread only.
#pragma once

#include "records/ids/mouse_areas.h"

struct Question {
  MenuAreas areas;
  int textId;
  int secondTextId = 0;  ///< 0 for a question of one line.
  bool cancellable = true;
};

enum class Answer { kPending, kYes, kNo };
/// The row of yes in `sy`; no is the one below.
inline constexpr int kYesRow = 0;

/// One frame of the box. Cancelling answers no. A no plays its sound; a yes leaves that to the
/// caller.
Answer ask(const Question& question);
