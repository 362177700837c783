// The screen that plays a movie.
#pragma once

#include "ui/task.h"

namespace UI_MOVIE {

class clsMovieTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsMovieTask* s_singleton = nullptr;

  clsMovieTask();
  ~clsMovieTask() override;
};

}  // namespace UI_MOVIE
