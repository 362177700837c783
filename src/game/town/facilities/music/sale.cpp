// The music shop's page for listening to tracks and buying them.
#include <algorithm>

#include "engine/graphics/device.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/tables.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/music/pages.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/music_shop.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/widgets.h"

using namespace facility;
using namespace mouse_area;

namespace {

// A sample, in frames.
constexpr int kSampleLength = 300;
// The fade starts at frame 300 and takes 120, so it is done by 420, before the sample is stopped
// at frame 423, the first past kSampleEnd.
constexpr int kSampleFade = 120;
constexpr int kSampleEnd = 422;

constexpr int kPopupY = 107;

// kList must stay first: openMusicSale() resets with {}, which picks value 0.
enum class Step { kList, kConfirm, kListen, kClosed };

/// The sale page, begun anew each time it opens.
struct MusicSale {
  Step SHPmode2;
  ListCursor cursor;
  int listenedFrames;
};
MusicSale sale;

int chosenRow() { return AppearBgmList[sale.cursor.index()]; }
const stcMusicDat& chosen() { return gameTables().MUSICdat[chosenRow()]; }
bool isHeard(int row) { return comd.musicFlags[row] & kMusicHeard; }
bool isBought(int row) { return comd.musicFlags[row] & kMusicBought; }
// The count is tested first, so that chosenRow() does not read from an empty list. Listening and
// buying both rest on this test.
bool choseHeardTrack() { return AppearBgmNum > 0 && isHeard(chosenRow()); }

void goTo(Step step, int sound) {
  sale.SHPmode2 = step;
  answerInput(sound);
}

// Used for the drawn hint and for the mouse area, which must lie on each other.
int stopButtonX() { return (kScreenWidth - widthOf(text::kMusicStopHint)) / 2; }

void startListening() {
  if (!choseHeardTrack() || chosen().musicNo == bgm::kRandom) return answerInput(se::kRefuse);
  keyreset();
  BGMplay(bgm::kSilence, 0);
  BGMplay(bgm::kStopSong, 0);
  BGMplay(chosen().musicNo, BGM_VOL);
  sale.listenedFrames = 0;
  sale.SHPmode2 = Step::kListen;
  // Stands only while the sample plays; stopListening() takes it away again.
  TOUCH_EVENT::addMouseEventRect(kMusicStopListening, stopButtonX(), kPopupY + 5 + kRow,
                                 widthOf(text::kMusicStopHint), kRow, Touch::kLeftButton);
}

// Ends a sample both when the player cancels and when it runs out. The volume may have been faded
// to 0, so it is brought back to BGM_VOL over 20 frames, and the campaign's record is set to the
// same.
void stopListening() {
  BGMplay(bgm::kMusicShop, 0);
  SndBgm_SetVol(BGM_VOL, 20);
  comd.musicVolume = static_cast<std::uint16_t>(BGM_VOL);
  sale.SHPmode2 = Step::kList;
  TOUCH_EVENT::resetMouseEvent(kMusicStopListening);
}

void askToBuy() {
  if (!choseHeardTrack() || isBought(chosenRow())) return answerInput(se::kRefuse);
  // readConfirmation() takes the price without another test, so this one has to stay ahead of the
  // question. Money equal to the price is enough.
  if (comd.money < chosen().price) return refuseWith(text::kNotEnoughMoney, kBriefNotice);
  goTo(Step::kConfirm, se::kAccept);
}

void readList() {
  if (noticeIsUp()) return;
  sale.cursor.follow(AppearBgmNum, kMusicSaleList);
  if (cancelled(kMusicSaleBack)) {
    goTo(Step::kClosed, se::kCancel);
  } else if (pressed(pad::kTriangle) || clicked(kMusicListen)) {
    startListening();
  } else if (confirmed({kMusicSaleList.box, kMusicBuy})) {
    askToBuy();
  }
}

void readConfirmation() {
  if (cancelled(kMusicBuyNo)) {
    goTo(Step::kList, se::kCancel);
  } else if (confirmed({kMusicBuyYes})) {
    // The cursor does not move during the question, so chosen() is still the track that was asked
    // about.
    comd.money -= chosen().price;
    // The bit is added to the others, so the track also stays marked as heard.
    comd.musicFlags[chosenRow()] |= kMusicBought;
    goTo(Step::kList, se::kGain);
  }
}

void listen() {
  if (cancelled(kMusicStopListening)) {
    answerInput(se::kCancel);
    return stopListening();
  }
  // Tests for equality, so that the fade is ordered once, at frame 300, and not begun afresh in
  // later frames.
  if (++sale.listenedFrames == kSampleLength) SndBgm_SetVol(0, kSampleFade);
  if (sale.listenedFrames > kSampleEnd) stopListening();
}

// A track's columns, from the left of its row: the name, then where "owned" ends, or the price's
// sign and where its digits end.
constexpr int kTrackName = 4;
constexpr int kOwnedEnd = 258;
constexpr int kTrackPriceSign = 189;
constexpr int kTrackPriceEnd = 250;

void drawTrack(int row, int x, int y) {
  // An unheard track gives music_name() no record and shows no price.
  if (!isHeard(row)) {
    music_name(nullptr, x + kTrackName, y, kTextDepth, 0);
    return;
  }
  const stcMusicDat& track = gameTables().MUSICdat[row];
  // An owned track is not dimmed, however little money is left.
  const bool tooDear = !isBought(row) && comd.money < track.price;
  music_name(&track, x + kTrackName, y, kTextDepth, tooDear);
  if (isBought(row)) {
    writeEndingAt(x + kOwnedEnd, y, GetInProgramText(text::kMusicOwned), MjColb);
  } else {
    drawPrice(x + kTrackPriceSign, x + kTrackPriceEnd, y + 5, track.price,
              tooDear ? COL_TSh : COL_TS);
  }
}

/// A centred window, at least `width` wide, with the chosen track's title on its first line.
void drawTrackWindow(int width, int lines) {
  width = std::max(width, GetStrWindowWidth(chosen().title));
  const int x = (kScreenWidth - width) / 2;
  draw_window(x, kPopupY, kPopupDepth, width, heightOf(lines), kMenuLevel);
  DrawString(kScreenWidth / 2, kPopupY + 5, kPopupTextDepth, MjColb, 'c', chosen().title);
}

void drawConfirmation() {
  const int width = isJapanese() ? 136 : widthOf(text::kBuyQuestion) + 46;
  // Taken from the asked width, not from the window's. A title 200 wide opens the window further,
  // but the question keeps the place it has in a window of 136.
  const int x = (kScreenWidth - width) / 2 + 8;
  drawTrackWindow(width, 3);
  menu::write(x, kPopupY + 5 + kRow, text::kBuyQuestion, MjCol, kPopupTextDepth);
  menu::write(x, kPopupY + 5 + 2 * kRow, text::kYesOrNo, MjCol, kPopupTextDepth);
}

void drawListening() {
  drawTrackWindow(widthOf(text::kMusicStopHint) + kPadding, 2);
  menu::write(stopButtonX(), kPopupY + 5 + kRow, text::kMusicStopHint, MjCol, kPopupTextDepth);
}

}  // namespace

void DrawMusicShopBuyModeSelect() {
  drawTitle(24, text::kMusicSaleTitle);
  const ScreenRect rows = TOUCH_EVENT::tableRect(screen_pos::kMusicSaleList);
  const ScreenRect window = listWindow(rows);
  drawListFrame(window.x, window.y, window.w, kMusicSaleList.rows, AppearBgmNum, sale.cursor);
  for (int row = 0; row < sale.cursor.shown(AppearBgmNum, kMusicSaleList.rows); ++row) {
    drawTrack(AppearBgmList[sale.cursor.top + row], rows.x, rows.y + row * kRow);
  }
  if (sale.SHPmode2 == Step::kList) {
    drawHints(148, 0, {text::kMusicListenHint, text::kBuyHint, text::kBack});
  }
  drawMoney();
  // An unheard track's explanation is held back, and the same test covers an empty list.
  if (choseHeardTrack()) pr_help(chosen().explanation);
}

void openMusicSale() { sale = {}; }

bool runMusicSale() {
  // Input comes before drawing, so a question opened in this frame is already drawn in it, and a
  // closed page is drawn once more before false is returned.
  switch (sale.SHPmode2) {
    case Step::kList: readList(); break;
    case Step::kConfirm: readConfirmation(); break;
    case Step::kListen: listen(); break;
    case Step::kClosed: break;
  }
  DrawMusicShopBuyModeSelect();
  if (sale.SHPmode2 == Step::kConfirm) drawConfirmation();
  if (sale.SHPmode2 == Step::kListen) drawListening();
  return sale.SHPmode2 != Step::kClosed;
}
