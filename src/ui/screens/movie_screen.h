// The screen that plays a movie, which the player may skip.
#pragma once

#include <memory>

#include "ui/task.h"

class CMovie;

namespace UI_MOVIE {

class clsMovieTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsMovieTask* s_singleton = nullptr;

  clsMovieTask();
  ~clsMovieTask() override;

  void initialize() override;
  void finalize() override;
  void stateFunction(eFUNC_TYPE function) override;

  /// Which movie to play; a script sets it before the screen opens.
  int movieNo = 0;

 private:
  void startMovie();
  void runMovie();
  void startFadeOut();
  void waitForFadeOut();
  void drawPicture();

  std::unique_ptr<CMovie> movie;
};

}  // namespace UI_MOVIE
