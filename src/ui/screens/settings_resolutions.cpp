// The settings screen's list of window sizes. No row of the main list leads to it.
#include <algorithm>

#include "records/ids/sounds.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/game_window.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/settings.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/screens/settings.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace UI_CONFIG {
namespace {

constexpr int kDefaultType = 0;
// Indexed by type. The same number goes into the config, so reordering the sizes would change what
// a stored choice means.
constexpr WindowSize kSizes[clsConfigTask::kResolutionTypes] = {
    kFixedWindowSize, {3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900},  {1366, 768},
    {1360, 765},      {1280, 720},  {854, 480},   {2560, 1600}, {1920, 1200}, {1680, 1050},
    {1280, 800},      {1600, 1200}, {1024, 768},  {800, 600},   {640, 480}};

constexpr int kShownRows = 5;

bool isType(int type) { return type >= 0 && type < clsConfigTask::kResolutionTypes; }

}  // namespace

void clsConfigTask::getResolutionText(int type, char* dst, int len) const {
  // With no room at all the buffer isn't touched, not even for the terminator that an unknown type
  // gets. Otherwise type 3, for example, gives "1920X1080".
  if (len <= 0) return;
  if (type == kDefaultType) {
    formatText(dst, len, "%s", {GetInProgramText(text::kSettingDefaults)});
  } else if (isType(type)) {
    formatText(dst, len, "%dX%d", {kSizes[type].width, kSizes[type].height});
  } else {
    dst[0] = '\0';
  }
}

void clsConfigTask::drawResolution(int type, int x, int y, int z, const int* colour) const {
  char label[64];
  getResolutionText(type, label, sizeof label);
  draw_mj(x, y, z, colour, label, kMenuLevel);
}

void clsConfigTask::setResolution(int type) {
  const WindowSize size = kSizes[isType(type) ? type : kDefaultType];
  ClientArea::setModeSize(kDisplayListed, size.width, size.height);
}

// Has to run before openResolutions, which lists the types marked here.
void clsConfigTask::checkResolution() {
  std::ranges::fill(resAvailable, false);
  resAvailable[kDefaultType] = true;
}

void clsConfigTask::openResolutions() {
  std::ranges::fill(resList, -1);
  resCount = 0;
  for (int type = 0; type < kResolutionTypes; ++type) {
    // Packs the available types together: if 0 and 3 were marked, the list would begin 0, 3 with a
    // count of 2, and the rest would stay -1.
    if (resAvailable[type]) resList[resCount++] = type;
  }
  TOUCH_EVENT::createList(mouse_list::kResolutions, 251, 29, 210, 17, kShownRows, resCount);
  TOUCH_EVENT::createScroll(mouse_scroll::kResolutions, 461, 24, 16, 95, kShownRows, resCount);
  // Has to be read before the mouse is forced on below, or closeResolutions would restore the
  // forced value.
  savedMouse = gameConfig().isMouse();
  gameConfig().setMouse(true);
}

void clsConfigTask::closeResolutions() {
  TOUCH_EVENT::resetList(mouse_list::kResolutions);
  TOUCH_EVENT::resetScroll(mouse_scroll::kResolutions);
  gameConfig().setMouse(savedMouse);
}

void clsConfigTask::runResolutions() {
  menu::followList(resCursor, resTop, resCount, kShownRows, mouse_list::kResolutions,
                   mouse_scroll::kResolutions);

  if (cancelPressed()) {
    answerInput(se::kCancel);
    setNextState(kSelect);
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kResolutions)) {
    answerInput(se::kAccept);
    setNextState(kSelect);
    // The cursor counts from the top shown row: with resTop 2 and resCursor 1 the choice is
    // resList[3]. The state change asked for above waits for the next update(), so the list is
    // still valid here.
    applyResolution(resList[resTop + resCursor]);
  }
}

void clsConfigTask::applyResolution(int type) {
  CGameConfig& config = gameConfig();
  config.setScreenSize(kDisplayFreeScale - kDisplayFixed);
  config.setDisplayType(kDisplayFreeScale);
  config.changeDisplayType();
  // Types end at 16, so the narrowing loses nothing.
  config.setScreenResolition(static_cast<char>(type));
  // Gives kDisplayListed its size before the window is switched to that mode below.
  setResolution(type);
  g_gameWindow.setWindowMode(kDisplayListed);
}

void clsConfigTask::drawResolutions() {
  draw_window(251, 24, kWindowDepth, 210, 95, kMenuLevel);
  WinScrollBar(461, 24, kWindowDepth, 16, 95, resTop, kShownRows, resCount);
  // Stops at five rows or at the end of the list, whichever comes first, so a single entry draws
  // one row.
  for (int i = 0; i < kShownRows && resTop + i < resCount; ++i) {
    const int type = resList[resTop + i];
    // The colour marks the size stored in the config, which need not be the row under the hand.
    const bool current = type == gameConfig().getScreenResolition();
    drawResolution(type, 259, 29 + 17 * i, kTextDepth, current ? MjColr : MjCol);
  }
  yubi(251, 29 + 17 * resCursor, kTextDepth);
  NEW_UI::draw_Help(-1, kWindowDepth, MjCol, GetInProgramText(text::kSettingResolutionHelp));
}

}  // namespace UI_CONFIG
