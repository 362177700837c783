/*
 * Finds who is due an award and turns a chosen award into a certificate item. POST_Init fills the
 * shared office state a slice of the roster at a time and has to be called until it stops
 * returning -1; POST_Main then reads and draws one step per frame, from claimant to award to
 * question. A granted award leads into a short wait, after which the office is entered again and
 * the roster searched afresh, so the list is not patched in place.
 */
#include "game/town/facilities/awards.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/device.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/bag.h"
#include "game/rules/tables.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/merits.h"
#include "game/units/menus/info_windows.h"
#include "game/units/menus/name_panels.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/text/text_width.h"
#include "texts/awards.h"
#include "texts/shop.h"
#include "ui/menu_steps.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr int kUnitsPerFrame = 8;

enum class Step { kChooseUnit, kChooseAward, kConfirm, kRestart };

struct Claimant {
  // Points at the campaign's own unit, not a copy, so entries hold only while the roster keeps its
  // order. For the party's entry this is the hero's unit, whose name goes into the notice and the
  // certificate.
  STATUS* unit;
  std::vector<std::uint8_t> awards;
  // Decides which name the list shows and whether the award is marked as received by the party or
  // by the unit.
  bool forParty = false;
};

/// The office's visit, begun anew with each search of the roster.
struct Office {
  Step POSTmode;
  int POSTinitstart;  ///< The roster slot at which the search goes on.
  std::vector<Claimant> POSTchr;
  int POSTF;  ///< Frames until the office starts again.
  ListCursor unitCursor;
  ListCursor awardCursor;
  int answer;
};
Office office;

int claimantCount() { return static_cast<int>(office.POSTchr.size()); }
// Needs a list that is not empty. POST_SelectChr refuses to go further without claimants, and draw
// tests for them itself.
const Claimant& claimant() { return office.POSTchr[office.unitCursor.index()]; }
int awardCount() { return static_cast<int>(claimant().awards.size()); }
int chosenAward() { return claimant().awards[office.awardCursor.index()]; }

void list(Claimant entry) {
  // Drops an entry without a unit, as when no hero is found, and one with nothing due, so each
  // listed claimant has at least one award to choose.
  if (entry.unit && !entry.awards.empty() && claimantCount() < kRosterSize) {
    office.POSTchr.push_back(std::move(entry));
  }
}

void beginSearch() {
  // Clearing the office also sets the step to kChooseUnit and the search to slot 0.
  office = {};
  // Goes in before the search, so the whole party heads the list.
  list({findActiveUnit(comd.heroClass), duePartyAwards(), true});
  POSTinitstep = 1;
}

/// False when the frame's share is used up.
bool searchRoster() {
  int POSTinits = 0;
  // Goes on from the slot kept in office. Fallen units are passed over without using up the
  // frame's share. With 20 others the frames take 8, 8 and 4; with exactly 16, a third frame is
  // still needed to find the end.
  while (office.POSTinitstart < comd.activeCount) {
    STATUS& unit = comd.roster[office.POSTinitstart++];
    if (tst_alive(&unit) == kFallen) continue;
    list({&unit, dueAwards(unit)});
    if (++POSTinits == kUnitsPerFrame) return false;
  }
  return true;
}

void goTo(Step step, int sound) {
  office.POSTmode = step;
  answerInput(sound);
}

// Putting POSTinitstep back to 0 makes the next POST_Init begin a new search.
void leaveFor(int mode) {
  Mmode = mode;
  POSTinitstep = 0;
}

void POST_SelectChr() {
  office.unitCursor.follow(claimantCount(), kJudgmentUnits);
  if (cancelled()) {
    answerInput(se::kCancel);
    leaveFor(game_mode::kTown);
  } else if (confirmed({kJudgmentUnits.box})) {
    if (office.POSTchr.empty()) return answerInput(se::kRefuse);
    // Started afresh because the previous claimant may have had a longer list of awards.
    office.awardCursor = {};
    const ScreenRect rows = TOUCH_EVENT::tableRect(screen_pos::kJudgmentAwards);
    fitBox(kJudgmentAwards, rows.x, rows.y, rows.right(), awardCount());
    goTo(Step::kChooseAward, se::kAccept);
  }
}

void POST_SelectJudgment() {
  office.awardCursor.follow(awardCount(), kJudgmentAwards);
  if (cancelled()) {
    goTo(Step::kChooseUnit, se::kCancel);
  } else if (confirmed({kJudgmentAwards.box})) {
    // The question opens on no, so pressing confirm twice does not grant the award.
    office.answer = kAnswerNo;
    goTo(Step::kConfirm, se::kAccept);
  }
}

void grant() {
  // Room is checked before anything is announced or marked, so a refusal changes nothing and the
  // question stays open.
  if (get_emptyITEMs(kListBagAndWarehouse) < 1) return refuseWith(text::kNoRoom, kNotice);
  STATUS& unit = *claimant().unit;
  announce(formatted(text::kAwardedTo, unit.name), text::kAwardedCertificate);
  const ITEM certificate = makeCertificate(chosenAward(), unit);
  // The bag comes first; a negative result means that it did not take the certificate, which then
  // goes to the warehouse.
  if (AddItem(kListBag, &certificate) < 0) AddItem(kListWarehouse, &certificate);
  if (claimant().forParty) {
    markReceivedByParty(chosenAward());
  } else {
    markReceived(chosenAward(), unit);
  }
  // The wait is as long as the notice that announce puts up, so the player can read it before the
  // office starts again.
  office.POSTF = kNotice;
  goTo(Step::kRestart, se::kAccept);
}

void POST_GoJudgment() {
  menu::followAnswer(office.answer, kJudgmentQuestion);
  const bool answered = confirmed({kJudgmentQuestion.box});
  // Cancel and a confirmed no do the same, and cancel wins over a yes given in the same frame.
  if (cancelled() || (answered && office.answer == kAnswerNo)) {
    goTo(Step::kChooseAward, se::kCancel);
  } else if (answered) {
    grant();
  }
}

/// The claimants' rows. They keep the right edge and the top of their rows in the table, and are as
/// wide as the notice that nobody is due, so that it fits the same window.
ScreenRect claimantRows() {
  const ScreenRect table = TOUCH_EVENT::tableRect(screen_pos::kJudgmentUnits);
  // The 8 taken off here is the difference between the window and its rows; in Japanese the rows
  // are 128 wide.
  const int width = (isJapanese() ? 136 : widthOf(text::kNoAwardsDue) + kPadding) - 8;
  return {table.right() - width, table.y, width, table.h};
}

void drawClaimants() {
  drawTitle(12, text::kAwardsTitle);
  const ScreenRect window = listWindow(claimantRows());
  if (office.POSTchr.empty()) return drawHints(window.y, window.w, {text::kNoAwardsDue});
  drawNameList(window.x, window.y, window.w, kJudgmentUnits.rows, claimantCount(),
               office.unitCursor, [](int entry) -> const char* {
                 return office.POSTchr[entry].forParty ? GetInProgramText(text::kWholeParty)
                                                       : office.POSTchr[entry].unit->name;
               });
}

void drawAwards() {
  drawTitle(12, text::kChooseAward);
  const ScreenRect window = listWindow(TOUCH_EVENT::tableRect(screen_pos::kJudgmentAwards));
  drawNameList(window.x, window.y, window.w, kJudgmentAwards.rows, awardCount(), office.awardCursor,
               [](int entry) { return gameTables().JUDGMENTdat[claimant().awards[entry]].name; });
}

void drawQuestion() {
  drawTitle(12, text::kChooseAward);
  const bool japanese = isJapanese();
  const char* name = gameTables().JUDGMENTdat[chosenAward()].name;
  // Measured on the line that the name is not put into; the line with the name is squeezed by
  // writeFitted if it is too long.
  const int width = widthOf(japanese ? text::kNamedQuestion : text::kAwardQuestion) + 20;
  const int x = (kScreenWidth - width) / 2;
  drawWindow(x, 40, width, heightOf(4));
  // The name goes into the first line in Japanese and into the second otherwise. The other line
  // gets an empty string in its place.
  writeFitted(x + 8, 45, width - kPadding,
              formatted(text::kAwardQuestion, japanese ? name : "").c_str());
  writeFitted(x + 8, 62, width - kPadding,
              formatted(text::kNamedQuestion, japanese ? "" : name).c_str());
  menu::drawAnswers(counterAnswers(x + 30, 79), office.answer);
}

void read() {
  switch (office.POSTmode) {
    case Step::kChooseUnit: POST_SelectChr(); break;
    case Step::kChooseAward: POST_SelectJudgment(); break;
    case Step::kConfirm: POST_GoJudgment(); break;
    case Step::kRestart: break;
  }
}

void draw() {
  switch (office.POSTmode) {
    case Step::kChooseUnit: drawClaimants(); break;
    case Step::kChooseAward: drawAwards(); break;
    case Step::kConfirm: drawQuestion(); break;
    // Nothing of the lists is drawn during the wait, only the background and whatever notice is
    // up.
    case Step::kRestart: return;
  }
  if (!office.POSTchr.empty()) RenderName2ST(15, 175, claimant().unit);
}

}  // namespace

int POST_Init() {
  if (POSTinitstep == 0) beginSearch();
  if (!searchRoster()) return -1;
  const ScreenRect rows = claimantRows();
  // Only now is the number of claimants known, so the clickable box can be fitted to the rows in
  // use.
  fitBox(kJudgmentUnits, rows.x, rows.y, rows.right(), claimantCount());
  BGrender();
  return claimantCount();
}

void POST_Main() {
  useListKeyRepeat();
  // Counted down outside read, so the wait goes on while the notice holds back input.
  if (office.POSTmode == Step::kRestart && --office.POSTF <= 0)
    leaveFor(game_mode::kJudgmentOfficeEntry);
  if (!noticeIsUp()) read();
  draw();
  BGrender();
}
