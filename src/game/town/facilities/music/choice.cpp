// The music shop's page for choosing what plays in the item world.
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/tables.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/music/pages.h"
#include "game/town/facilities/music/ticker.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/answers.h"
#include "texts/music_shop.h"
#include "texts/panels.h"
#include "ui/menu_steps.h"
#include "ui/widgets/widgets.h"

using namespace facility;
using namespace mouse_area;

namespace {

// Row 0 is a real track, so "no preview" needs a value outside the table.
constexpr int kNoPreview = -1;
constexpr int kTickerX = 174;
constexpr int kTickerWidth = 275;

/// The page of owned tracks, begun anew each time it opens.
struct MusicChoice {
  ListCursor cursor;
  int ownedTracks;
  // Kept apart from the cursor, which can move on while the track plays; the title and the ticker
  // stay with this row.
  int previewedRow = kNoPreview;
  int ss32ScrollCnt;
};
MusicChoice choice;

bool isPreviewing() { return choice.previewedRow != kNoPreview; }
int chosenRow() { return BuyBgmList[choice.cursor.index()]; }

// The flag's value is the index, so the hard world has a slot of its own.
std::int32_t& slotInForce() { return comd.itemWorldMusic[f_get(flag::kHardWorld)]; }

/// Starts a track without making it the campaign's music.
void playAtOnce(int music) {
  // Each of the two switches is raised around a single call and lowered again, so that later calls
  // do not run under it.
  f_on(flag::kMusicStartsAtOnce);
  gpcSound->mReadyBgm(music);
  f_off(flag::kMusicStartsAtOnce);
  u8ConfigBgmVolFlag = 1;
  SndBgm_SetVol(comd.musicVolume, 1);
  u8ConfigBgmVolFlag = 0;
}

void startPreview() {
  const int music = gameTables().MUSICdat[chosenRow()].musicNo;
  // Refused before anything changes, so a preview that is already playing goes on.
  if (music == bgm::kRandom) return answerInput(se::kRefuse);
  keyreset();
  playAtOnce(music);
  if (music != bgm::kSilence) SetMusicViewFlag2(music);
  choice.previewedRow = chosenRow();
  choice.ss32ScrollCnt = kTickerStart;
}

void stopPreview() {
  keyreset();
  choice.previewedRow = kNoPreview;
  gpcSound->mStopBgm();
  playAtOnce(bgm::kMusicShop);
}

/// False when the page is left.
bool read() {
  choice.cursor.follow(choice.ownedTracks, kMusicOwnedList);
  // During a preview the hints lose their last line and move down by one.
  const int previewButton = kMusicOwnedButtons + isPreviewing();
  // The areas for preview, set and back follow one another. With no preview, back is
  // kMusicOwnedButtons + 2; during one it is + 3, since previewButton has moved by 1.
  if (cancelled(previewButton + 2)) {
    // The first cancel ends only the preview and the next one leaves, so the shop's own tune is
    // back before the page closes.
    if (!isPreviewing()) {
      answerInput(se::kCancel);
      return false;
    }
    stopPreview();
  } else if (pressed(pad::kTriangle) || clicked(previewButton + 1)) {
    // The slot stores the track's number and not its row, so drawSlot() has to look the row up
    // again.
    slotInForce() = gameTables().MUSICdat[chosenRow()].musicNo;
    answerInput(se::kAccept);
  } else if (confirmed({kMusicOwnedList.box, previewButton})) {
    startPreview();
  }
  return true;
}

/// A heading with a title after it, which ends before `right`.
void drawHeadedTitle(int y, int heading, const char* title, int right) {
  const int x = 168 + widthOf(heading) + 6;
  menu::write(168, y, heading, MjColr);
  // A heading 60 wide puts the title at 168 + 60 + 6 = 234 and leaves it 453 - 234 = 219 when
  // `right` is 453.
  writeFitted(x, y, right - x, title);
}

void drawPreview() {
  drawWindow(160, 59, 301, 44);
  if (!isPreviewing()) return;
  const int stopX = 453 - widthOf(text::kMusicStopHint);
  drawHeadedTitle(64, text::kMusicPlaying, gameTables().MUSICdat[choice.previewedRow].title,
                  stopX - 6);
  menu::write(stopX, 64, text::kMusicStopHint);
  gDrawBgmExpScroll(choice.previewedRow, choice.ss32ScrollCnt, kTickerX, 85, kTextDepth,
                    kTickerWidth);
  // The caps hide the letter that is on its way out or in.
  for (const int x : {kTickerX - 10, kTickerX + kTickerWidth - 2}) {
    // They cover 164 to 174 and 447 to 457, at the two ends of the field from 174 to 449.
    draw_box(x, 83, kPointerDepth, 10, 17, COL_A1);
  }
}

void drawSlot() {
  const int row = GetMusicDataListNo(slotInForce());
  drawWindow(160, 108, 301, 44);
  drawHeadedTitle(113, f_get(flag::kHardWorld) ? text::kMusicOfHardWorld : text::kMusicOfItemWorld,
                  row < 0 ? GetInProgramText(text::kUnknown) : gameTables().MUSICdat[row].title,
                  453);
  // A negative row, for a number that is not in the table, draws no text here. The limit of 38
  // allows 19 characters.
  gDrawBgmExp(row, 168, 134, kTextDepth, 38);
}

void draw() {
  drawTitle(24, text::kMusicChoiceTitle);
  const ScreenRect window = listWindow(TOUCH_EVENT::tableRect(screen_pos::kMusicOwnedList));
  drawNameList(window.x, window.y, window.w, kMusicOwnedList.rows, choice.ownedTracks,
               choice.cursor,
               [](int entry) { return gameTables().MUSICdat[BuyBgmList[entry]].title; });
  drawPreview();
  drawSlot();
  drawHints(175, 0,
            {text::kMusicPreviewHint, text::kMusicSetHint, isPreviewing() ? kNoText : text::kBack});
  pr_help(gameTables().MUSICdat[chosenRow()].explanation);
}

}  // namespace

void openMusicChoice(int owned) {
  choice = {};
  choice.ownedTracks = owned;
  const ScreenRect rows = TOUCH_EVENT::tableRect(screen_pos::kMusicOwnedList);
  fitBox(kMusicOwnedList, rows.x, rows.y, rows.right(), owned);
}

bool runMusicChoice() {
  const bool stays = read();
  // The ticker moves after input and before drawing, so a preview stopped in this frame is not
  // moved any more.
  if (isPreviewing()) gSetBgmExpScrollCnt(choice.previewedRow, &choice.ss32ScrollCnt, kTickerWidth);
  draw();
  return stays;
}
