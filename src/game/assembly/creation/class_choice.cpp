/*
 * Shows the unlocked classes as rows of figures and lets the player pick one. CMchr_Init sorts the
 * entries of CMdat into families and prepares the actors; after that CM_job1 runs once a frame.
 * runList first settles the scroll, row and column, then makes a preview unit of the class under
 * the cursor in CMst, and the panels read their numbers from it. A choice hands over to the grade
 * choice, and a cancel abandons the creation.
 */
#include "game/assembly/creation/class_choice.h"

#include <algorithm>
#include <cmath>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/inheritance.h"
#include "game/assembly/model_view.h"
#include "game/assembly/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/world_camera.h"
#include "game/units/menus/status/status_pages.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/anim/play_manager_3d.h"
#include "platform/input/pad_manager.h"
#include "records/ids/animations.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "texts/panels.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace assembly;

namespace {

constexpr int kShownFamilies = 7;
constexpr int kColumnSpacing = 21;
constexpr int kRowSpacing = 25;
constexpr int kScrollFrames = 4;
/// From this many frames with a pulse in a row, every pulse scrolls.
constexpr int kFastScrollPulses = 20;
constexpr int kIdleRestart = -7;
constexpr int kCheerFrames = 60;
constexpr int kCheerStart = 5;
constexpr int kFrameCountWrap = 9999;

// Two lookups: CMch holds a place in CMdat, which holds a place in comd.Kdat. The column must lie
// below CMchs of that family, as nothing is checked here.
const ClassRecord& recordAt(int family, int column) {
  return comd.Kdat[assemblyState.CMdat[assemblyState.CMch[family][column]]];
}

int lastColumn() { return assemblyState.CMchs[keptCursors.qy] - 1; }

void noteMove() {
  SEplay(se::kCursor);
  sceneObjects.StopTime = kIdleRestart;
}

// The sign of qy_ is the direction and its size the frames left. The selected row changes only
// when it reaches 0, until which showClasses slides the old arrangement.
void advanceScroll() {
  const int direction = keptCursors.qy_ > 0 ? 1 : -1;
  keptCursors.qy_ -= direction;
  if (keptCursors.qy_ == 0)
    keptCursors.qy = wrapIndex(keptCursors.qy + direction, assemblyState.CMchys);
}

void followRowKeys() {
  const int step = pushed(pad::kUp) ? kScrollFrames : pushed(pad::kDown) ? -kScrollFrames : 0;
  if (step == 0) {
    // A frame without a pulse ends the run, so the next press scrolls at once again.
    assemblyState.CMkey = 0;
    return;
  }
  keyreset();
  ++assemblyState.CMkey;
  // The first pulse scrolls, the 2nd to 19th are swallowed, and from the 20th on each one scrolls.
  // Frames spent scrolling do not count, since runList calls this only while the list is at rest.
  if (assemblyState.CMkey > 1 && assemblyState.CMkey < kFastScrollPulses) return;
  // Holding the count at 19 makes the next pulse the 20th again, so fast scrolling goes on without
  // the count growing.
  assemblyState.CMkey = std::min(assemblyState.CMkey, kFastScrollPulses - 1);
  keptCursors.qy_ = step;
  noteMove();
}

void followColumnKeys() {
  const int step = pressed(pad::kLeft) ? -1 : pressed(pad::kRight) ? 1 : 0;
  if (step != 0 && creationCursors.sx + step >= 0 && creationCursors.sx + step <= lastColumn()) {
    creationCursors.sx += step;
    noteMove();
  }
  // The row may just have changed to a family with fewer classes. runList relies on this limit
  // when it reads the record under the cursor.
  creationCursors.sx = std::min(creationCursors.sx, lastColumn());
}

/// True for a click on the class that is selected already.
bool followClick() {
  if (!clicked(mouse_area::kLeftButton)) return false;
  const CPad::Point mouse = CPadMgr::s_singleton->pad.mouse;
  const VEC3 point = clsTouchManager::getScreenToWorld(mouse.x, mouse.y, 0, false);
  const bool onColumn =
      std::abs(point.x - creationCursors.sx * kColumnSpacing) <= kColumnSpacing / 2.f;
  // The selected row stands at z 0. A hit on the selected figure leaves both cursors alone, and
  // runList treats it like the confirm key.
  if (onColumn && point.z > -5 && point.z < 15) return true;

  const int column = std::clamp(static_cast<int>(point.x / kColumnSpacing), 0, lastColumn());
  if (column != creationCursors.sx) SEplay(se::kCursor);
  creationCursors.sx = column;
  const int rowsAway = static_cast<int>((point.z > 0 ? point.z : 10 - point.z) / kColumnSpacing);
  keptCursors.qy_ = (point.z > 0 ? kScrollFrames : -kScrollFrames) * rowsAway;
  return false;
}

void showClass(int slot, int classId, int column, int z, bool selected) {
  AO& figure = sceneObjects.Dchr[slot];
  // Loading happens only when the slot gets another class. Whatever hides or destroys a figure
  // must also set OldKd to -1, or the figure would not be loaded and made visible again.
  if (assemblyState.OldKd[slot] != classId) {
    assemblyState.OldKd[slot] = classId;
    figure.set_anmfile4(classId);
    figure.setview2(1);
  }
  // The class that the sponsor has stayed true to cheers it on.
  const bool cheers = classId == sponsorship.MOst->classId && isDevotedToClass(*sponsorship.MOst);
  const int beat = assemblyState.CMjcount % kCheerFrames;
  // Has to be worked out before poseNo is overwritten below, because it asks whether the figure
  // was cheering already.
  const bool restarts = cheers && (figure.poseNo != action::kCheer || beat == 0);
  figure.poseNo = cheers ? action::kCheer : selected ? action::kIdle : action::kStand;
  showFigure(figure, column * kColumnSpacing, 0, z);
  // A figure that starts cheering midway joins the common beat: at a CMjcount of 130 the beat is
  // 10, so it starts at frame 15.
  if (restarts && figure.player) figure.player->SetFrame(beat + kCheerStart);
}

void showClasses() {
  const int rows = std::min<int>(assemblyState.CMchys, kShownFamilies);
  // With qy_ going 4, 3, 2, 1 the shift is -5, -10, -15, -20. On the next frame qy moves on by one
  // and the shift is 0, which completes the 25 units of a row without a jump. Negative values
  // mirror this.
  const int shift = keptCursors.qy_ == 0
                        ? 0
                        : 5 * keptCursors.qy_ + (keptCursors.qy_ > 0 ? -kRowSpacing : kRowSpacing);
  int slot = 0;
  for (int row = 0; row < rows; ++row) {
    // Centres the rows on the selected family: seven rows give offsets -3 to 3, four give -2 to 1.
    // wrapIndex makes the list a ring.
    const int offset = row - rows / 2;
    const int family = wrapIndex(keptCursors.qy + offset, assemblyState.CMchys);
    // Under this bill every row counts as selected, so the whole cursor column stands idle instead
    // of just one figure.
    const bool selectedRow = offset == 0 || sponsorship.CMws->kind == bill::kAtoneAsServant;
    for (int column = 0; column < std::min(assemblyState.CMchs[family], assemblyState.CMchsMax);
         ++column) {
      showClass(slot++, recordAt(family, column).classId, column, kRowSpacing * offset + shift,
                selectedRow && column == creationCursors.sx);
    }
  }
  // CMchr_Init sets a lower limit for the first frame, which spreads the loading of long families
  // over two frames. From here on a whole family is shown.
  assemblyState.CMchsMax = cls::kTiersPerFamily;
  // Unused slots also forget their class, so that showClass loads them and turns them visible when
  // they are needed again.
  for (; slot < kMaxActorsInScene; ++slot) {
    sceneObjects.Dchr[slot].setview(0);
    assemblyState.OldKd[slot] = -1;
  }
}

void showMarker(AO& marker, float y, int frames) {
  marker.moveto(creationCursors.sx * kColumnSpacing, y, 0, frames);
  marker.job_(&MCWadm, 0);
  marker.render(&MCWadm, 0);
  marker.setview(1);
}

void hideMarkers() {
  sceneObjects.Bcp.setview(0);
  sceneObjects.Base.setview(0);
}

void drawStats(const stcCharacterDat& row) {
  drawHeadedWindow(12, 12, 170, 114);
  draw_mjEX(36, 14, kTextDepth, MjCol, GetInProgramText(text::kAptitudeHeading), 0.75f, 0.75f,
            kMenuLevel);
  draw_mjEX(100, 14, kTextDepth, MjCol, GetInProgramText(text::kGrowthHeading), 0.75f, 0.75f,
            kMenuLevel);
  int y = 27;
  for (const Stat stat : kShownStats) {
    drawStatLabel(stat, 18, y, 10);
    // Aptitudes are stored in tenths: 12 is shown as 120 percent.
    printS1(56, y + 1, kTextDepth, MjCol, row.aptitudes[stat] * 10, kMenuLevel);
    NEW_UI::draw_Texture_tex(classic_sprite::kPercent, &Stex1, 65, y - 1, kTextDepth, 10, 12, MjCol,
                             kMenuLevel);
    printS1(89, y + 1, kTextDepth, MjCol, unitInMaking.CMst.statGrowth[stat], kMenuLevel);
    RenderGauge3(100, y + 3, kTextDepth, 75, unitInMaking.CMst.statGrowth[stat], 50, COL_GAUGE1);
    y += 12;
  }
}

void drawWeaponRanks() {
  draw_window(12, 128, kWindowDepth, 170, 39, kMenuLevel);
  for (int weapon = 0; weapon < kWeaponTypeCount; ++weapon) {
    const int x = 31 + 22 * weapon;
    menu::drawCodeIcon(weapon, x - 7, 133, kTextDepth, 14);
    DrawString(x, 149, kTextDepth, MjCol, 'c',
               GetInProgramText(masteryRankText(unitInMaking.CMst.masteryGrowth[weapon])));
  }
}

void drawTerms(const ClassRecord& record, const stcCharacterDat& row) {
  draw_window(318, 12, kWindowDepth, 150, 93, kMenuLevel);
  menu::drawClassFace(record.classId, 324, 17, kTextDepth, 30);
  menu::write(357, 25, row.name);
  Ledger ledger{326, 51, 134};
  // The same sum as gradePrice for the lowest grade, whose price factor is 1.
  ledger.number(text::kLowestPrice, row.creationCost / 10);
  ledger.mana(text::kSponsorMana, sponsorship.MOst->mana);
  drawDefeats(ledger, record,
              record.classId >= cls::kMonsterFirst && record.classId <= cls::kMonsterLast);
}

void drawClassHelp(const stcCharacterDat& row) {
  const stcCharacterHelpDat* help = JOBHELPgetAD(row.helpId);
  if (!help) return;
  // Dark enough that the figures walking behind it do not show through the words.
  constexpr int kShade[4] = {0, 0, 0, 224};
  draw_box(12, 208, kWindowDepth, 456, 56, kShade);
  int y = 212;
  for (const char* line : help->lines) {
    // Writes the line four times, shifted diagonally and one depth step away, as an outline under
    // the white text.
    for (const int dx : {-1, 1}) {
      for (const int dy : {-1, 1}) menu::write(20 + dx, y + dy, line, COL_BL2, kTextDepth - 1);
    }
    menu::write(20, y, line, COL_W);
    y += menu::kRow;
  }
}

void drawPanels(const ClassRecord& record) {
  const stcCharacterDat& row = classRowAt(unitInMaking.CMst.classRow);
  drawStats(row);
  drawWeaponRanks();
  drawTerms(record, row);
  drawClassHelp(row);
}

void chooseClass(const ClassRecord& record) {
  // Only a sponsor with no mana at all is turned away here.
  if (sponsorship.MOst->mana == 0) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  assemblyState.visit.CMmode = assembly_mode::kGradeChoice;
  unitInMaking.CMkd = &record;
  MakeCharacter(&unitInMaking.CMst, record.classId, 1, kSidePlayer, true);
  creationCursors.soy = 0;
  MCWadm.move(0, -24, 0, 0);
  // Done after MakeCharacter, so that the sponsor's identity lands on the newly made unit. A new
  // unit instead gets the sponsor as its mentor.
  if (isReincarnation()) {
    carryOverIdentity();
  } else {
    unitInMaking.CMst.mentor = sponsorship.MOpno;
  }
  for (AO& figure : sceneObjects.Dchr) figure.setview(0);
  // So that render_chr loads it afresh, even if it stands for the chosen class.
  sceneObjects.Dchr[0].sourceId = assemblyState.OldKd[0] = -1;
  hideMarkers();
}

void runList() {
  // While a scroll is under way the row keys are not read, so a new scroll cannot start from a
  // half-shifted list.
  if (keptCursors.qy_ != 0) {
    advanceScroll();
  } else if (assemblyState.CMchys >= kShownFamilies) {
    followRowKeys();
  }
  followColumnKeys();
  const bool clickedSelection = followClick();

  const ClassRecord& record = recordAt(keptCursors.qy, creationCursors.sx);
  // Remade each frame for the class under the cursor. drawPanels depends on it for the class row,
  // growth and weapon ranks.
  MakeCharacter(&unitInMaking.CMst, record.classId, 1, kSidePlayer, false);
  MCWadm.move(creationCursors.sx * kColumnSpacing, -12, 0, 3);
  showClasses();
  showMarker(sceneObjects.Bcp, -14, 2);
  showMarker(sceneObjects.Base, 0, 0);
  drawPanels(record);
  // Comes last because chooseClass hides the figures and markers that were shown earlier in this
  // frame.
  if (pressed(pad::kConfirm) || clickedSelection) chooseClass(record);
}

}  // namespace

// CMdat must be filled first. Families and the classes in them keep its order: entries of families
// A, B, A give CMch rows {0, 2} and {1}. Each family counted in CMchys has at least one class, so
// column 0 can be read.
void set_CMchr(int) {
  assemblyState.CMchys = 0;
  std::ranges::fill(assemblyState.CMchs, 0);
  for (int entry = 0; entry < assemblyState.CMdats; ++entry) {
    const int base = cls::family(comd.Kdat[assemblyState.CMdat[entry]].classId);
    int family = 0;
    while (family < assemblyState.CMchys && cls::family(recordAt(family, 0).classId) != base)
      ++family;
    // The first test guards the second: with all families taken, the index would lie outside
    // CMchs.
    if (family == kMaxFamilies || assemblyState.CMchs[family] == cls::kTiersPerFamily) continue;
    if (family == assemblyState.CMchys) ++assemblyState.CMchys;
    assemblyState.CMch[family][assemblyState.CMchs[family]++] = entry;
  }
}

void CMchr_Init(int) {
  set_CMchr(0);
  for (AO& figure : sceneObjects.Dchr) {
    figure.destroy_();
    figure.set_anmfile(anm::kSceneActor, 0, 0);
    figure.shadowMode = kShadowNone;
    attachToCamera(figure);
  }
  std::ranges::fill(assemblyState.OldKd, -1);
  assemblyState.CMchsMax = 4;
}

void lookAtClassList() { placeCamera(creationCursors.sx * kColumnSpacing, -12, 850); }

void returnToClassChoice() {
  assemblyState.visit.CMmode = assembly_mode::kClassChoice;
  lookAtClassList();
  // Each figure is shown again as the list loads it.
  std::ranges::fill(assemblyState.OldKd, -1);
}

void drawDefeats(Ledger& ledger, const ClassRecord& record, bool counted) {
  if (counted) return ledger.number(text::kClassDefeats, record.kills);
  ledger.line(text::kClassDefeats, GetInProgramText(text::kNotCounted));
}

void CM_job1() {
  assemblyState.CMjcount = (assemblyState.CMjcount + 1) % kFrameCountWrap;
  // With no class to show the list is skipped, but cancelling still works.
  if (assemblyState.CMchys > 0) runList();
  // runList may have chosen a class in this very frame. Without the check of the mode, a cancel at
  // the same moment would abandon a creation that has already moved on.
  if (assemblyState.visit.CMmode != assembly_mode::kClassChoice || !cancelPressed()) return;
  answerInput(se::kCancel);
  hideMarkers();
  abandonCreation();
}
