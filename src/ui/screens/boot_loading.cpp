/*
 * Starts the sound archives loading and sets up the cut-in pack on entering its single state, then
 * asks on each update whether the sounds are done. Setting `result` to kFinished ends the task.
 */
#include "ui/screens/boot_loading.h"

#include "library/pack/lzss_pack.h"
#include "records/ids/sprites.h"
#include "shell/data/sound_files.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/skin_draw.h"

namespace {

constexpr int kLoadingState = 0;

}  // namespace

void clsStartLoadTask::initialize() {
  clsTaskBase::initialize();
  setNextState(kLoadingState);
}

// The black goes down first, so that the picture lies over it.
void clsStartLoadTask::render_Before() {
  drawBlackScreen(kNearBackdropDepth, 1);
  // The classic skin has no such picture.
  NEW_UI::draw_Texture(sprite::kLoading, 336, 248, kWindowDepth, 144, 24, COL_W, 8);
}

void clsStartLoadTask::stateFunction(eFUNC_TYPE function) {
  static constexpr UI_TASK::StateRow<clsStartLoadTask> kStates[] = {
      {.state = kLoadingState,
       .init = &clsStartLoadTask::state_Load_Init,
       .update = &clsStartLoadTask::state_Load_Update}};
  dispatch(kStates, function);
}

void clsStartLoadTask::state_Load_Init() {
  CSoundFileMgr::s_singleton->load();
  gCutinLzsPack.Initialize("cutinPack.dat");
}

void clsStartLoadTask::state_Load_Update() {
  // The wait is for the sound manager alone; the pack set up beside it has no say in when the
  // screen ends.
  if (CSoundFileMgr::s_singleton->isLoadEnd()) result = kFinished;
}
