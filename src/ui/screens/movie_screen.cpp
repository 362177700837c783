/*
 * Plays one numbered movie over a black backdrop and ends when it finishes or the player skips it.
 * kPlay advances the movie frame by frame, and kClose fades the screen to black before the task
 * reports kFinished. Both states draw through drawPicture, and the movie object lives from
 * initialize to finalize.
 */
#include "ui/screens/movie_screen.h"

#include <cstdio>

#include "engine/graphics/draw_list.h"
#include "engine/movie/movie.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/input/pad.h"

namespace UI_MOVIE {
namespace {

enum State { kPlay, kClose };

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The corners run top left, top right, bottom left, bottom right, the order a triangle strip needs
// to fill a rectangle.
constexpr DRAW_ARRAY_VC32 kBackdrop[] = {{kBlack, 0, 0, kMovieBackdropDepth},
                                         {kBlack, 480, 0, kMovieBackdropDepth},
                                         {kBlack, 0, 272, kMovieBackdropDepth},
                                         {kBlack, 480, 272, kMovieBackdropDepth}};
// The picture spans x 60 to 420, so the backdrop shows as a 60-wide bar on either side.
constexpr DRAW_ARRAY_VTC32 kPicture[] = {{0, 0, kWhite, 60, 0, kMovieDepth},
                                         {1, 0, kWhite, 420, 0, kMovieDepth},
                                         {0, 1, kWhite, 60, 272, kMovieDepth},
                                         {1, 1, kWhite, 420, 272, kMovieDepth}};

}  // namespace

// Defined here because the header only declares CMovie, and unique_ptr needs the full type to
// delete it.
clsMovieTask::clsMovieTask() = default;

clsMovieTask::~clsMovieTask() = default;

void clsMovieTask::initialize() {
  clsTaskBase::initialize();
  movie = std::make_unique<CMovie>();
  setNextState(kPlay);
}

void clsMovieTask::finalize() { movie.reset(); }

void clsMovieTask::stateFunction(eFUNC_TYPE function) {
  using Task = clsMovieTask;
  static constexpr UI_TASK::StateRow<Task> kStates[] = {
      {.state = kPlay,
       .init = &Task::startMovie,
       .update = &Task::runMovie,
       .render = &Task::drawPicture},
      {.state = kClose,
       .init = &Task::startFadeOut,
       .update = &Task::waitForFadeOut,
       .render = &Task::drawPicture},
  };
  dispatch(kStates, function);
}

void clsMovieTask::startMovie() {
  char name[32];
  // movieNo 3 gives "mov03.ogm".
  std::snprintf(name, sizeof(name), "mov%02d.ogm", movieNo);
  movie->ready(name);
  movie->play();
  set_fade(kFadeClear, 10);
}

void clsMovieTask::runMovie() {
  const bool skipped = pressed(pad::kConfirm) || clicked(mouse_area::kLeftButton);
  if (!skipped) movie->progress();
  if (skipped || movie->isExit()) setNextState(kClose);
}

void clsMovieTask::startFadeOut() { set_fade(kFadeBlack, 30); }

void clsMovieTask::waitForFadeOut() {
  if (!isfadeEnd()) return;
  // Stopped only once the screen is black, so that the last picture stays visible under the fade.
  movie->kill();
  result = kFinished;
}

void clsMovieTask::drawPicture() {
  const intrusive_ptr<CGraTex> picture = movie ? movie->getTexture() : nullptr;
  // Until the movie has a texture, the backdrop is left out too.
  if (!picture) return;
  g_pGraZObjMgr->add_VC(kMovieDepth, kBackdrop, 4, CGraDraw::PRIM_TRIANGLE_STRIP,
                        CGraDraw::ABM_DEFAULT, nullptr, false, false, 200);
  g_pGraZObjMgr->add_VTC(kMovieDepth, picture, kPicture, 4, CGraDraw::PRIM_TRIANGLE_STRIP,
                         CGraDraw::ABM_DEFAULT, nullptr, false, false, 300);
}

}  // namespace UI_MOVIE
