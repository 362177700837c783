// Moving a resident from one item to another.
#include <algorithm>
#include <vector>

#include "game/rules/item/creation.h"
#include "game/rules/item/resident_care.h"
#include "game/town/item_lists.h"
#include "game/town/item_world/gate_state.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "shell/user_buttons.h"
#include "texts/item_world.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace item_gate {
namespace {

using menu::kRow;

constexpr int kVisibleResidents = 4;
constexpr int kListX = 296;
constexpr int kListWidth = 165;

// The values double as offsets from text::kChooseSourceHelp in drawMoving, so the help texts must
// follow this order.
enum class Step { kSource, kDestination, kResident };

// Where the move stands. The source item is not held here but in visit.chosen, and residents holds
// slot numbers of that item, so the list must be filled anew after a resident has moved.
struct Moving {
  int count() const { return static_cast<int>(residents.size()); }
  int rows() const { return std::min(count(), kVisibleResidents); }
  int height() const { return kRow * rows() + 6; }
  // Needs a non-empty list, which chooseDestination checks before the list opens. With top 2 and
  // row 1 it gives residents[3].
  int slot() const { return residents[top + row]; }

  Step step = Step::kSource;
  Cursor destination;
  std::vector<int> residents;  ///< Slots of the source.
  int row = 0;
  int top = 0;
};

Moving moving;

void chooseSource() {
  browse();
  if (cancelPressed()) {
    answerInput(se::kCancel);
    visit.IMmode = kTopMenu;
  }
  if (!itemConfirmed()) return;
  if (visit.chosen.item().id == item::kNone) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  // The destination cursor starts as a copy, so the lists stay where they were when the step
  // changes. From here on visit.chosen keeps the source and only the copy moves.
  moving.destination = visit.chosen;
  moving.step = Step::kDestination;
}

// Registers the mouse areas at the same places where drawResidents puts the rows, the window and
// the scroll bar. The two functions share those coordinates and must change together.
// moving.residents has to be filled first, since it sets the sizes.
void openResidents() {
  moving.step = Step::kResident;
  moving.row = moving.top = 0;
  TOUCH_EVENT::createList(mouse_list::kItemWorldSpecialists, kListX, 76, kListWidth, kRow,
                          moving.rows(), moving.count());
  TOUCH_EVENT::createScroll(mouse_scroll::kItemWorldSpecialists, kListX + kListWidth, 71, 16,
                            moving.height(), moving.rows(), moving.count());
}

// Both ways out of the resident step come through here, a cancel and a finished move, so that the
// mouse areas do not outlive the list.
void closeResidents(Step next) {
  moving.step = next;
  TOUCH_EVENT::resetList(mouse_list::kItemWorldSpecialists);
  TOUCH_EVENT::resetScroll(mouse_scroll::kItemWorldSpecialists);
}

void chooseDestination() {
  moveCursor(moving.destination);
  if (cancelPressed()) {
    answerInput(se::kCancel);
    moving.step = Step::kSource;
  }
  if (!itemConfirmed()) return;
  const ITEM& destination = moving.destination.item();
  moving.residents = residentSlots(visit.chosen.item());
  // Addresses are compared, not ids, so a second item of the same kind is a valid destination and
  // only the source itself is refused.
  if (&destination == &visit.chosen.item() || destination.id == item::kNone ||
      moving.residents.empty())
    return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  openResidents();
}

void refuse(const int* colour, int firstLine) {
  showRefusal(58, colour, firstLine);
  SEplay(se::kRefuse);
}

// Each refusal returns with the step unchanged, so the list stays open for another choice. The
// type is read before the move because the popup names the resident after it has left its slot.
void tryToMove(ITEM& source, int slot, ITEM& destination) {
  const int type = source.habits[slot].type;
  if (!isSubdued(source.habits[slot])) return refuse(MjColr, text::kResidentStaysPut);
  if (destination.id == item::kNone) return refuse(COL_Rw, text::kNoItemThere);
  if (vacantSlot(destination) < 0) return refuse(COL_Rw, text::kNoVacancy);
  // An item takes one witness at most; this looks at the destination only.
  if (type == habit::kWitness && countResidents(destination, type) > 0)
    return refuse(MjColr, text::kOneWitnessOnly);

  moveResident(source, slot, destination);
  mes_call(kAutomatic, 58, kAutomatic, 2, 120, COL_Bw, habitName(type),
           GetInProgramText(text::kResidentMoved), 0);
  SndSe_Play(se::kShift, 128, 0);
  // The slots in moving.residents no longer match the source, so the list is closed and the player
  // chooses a source again.
  closeResidents(Step::kSource);
}

void chooseResident() {
  // Brings row and top up to date before anything below reads moving.slot().
  menu::followList(moving.row, moving.top, moving.count(), kVisibleResidents,
                   mouse_list::kItemWorldSpecialists, mouse_scroll::kItemWorldSpecialists);
  if (cancelPressed()) {
    answerInput(se::kCancel);
    return closeResidents(Step::kDestination);
  }
  if (!pressed(pad::kConfirm) && !TOUCH_EVENT::isListClick(mouse_list::kItemWorldSpecialists))
    return;
  keyreset();
  tryToMove(visit.chosen.item(), moving.slot(), moving.destination.item());
}

// Draws the visible part of the list, telling subdued residents from the others by colour, with
// the status of the one under the cursor above it.
void drawResidents(const ITEM& source) {
  draw_window(kListX, 71, kResidentDepth, kListWidth, moving.height(), kMenuLevel);
  for (int row = 0; row < moving.rows(); ++row) {
    const HABIT& resident = source.habits[moving.residents[moving.top + row]];
    menu::write(kListX + 8, 76 + kRow * row, habitName(resident.type),
                isSubdued(resident) ? COL_TS : COL_W2, kResidentTextDepth);
  }
  WinScrollBar(kListX + kListWidth, 71, kResidentDepth, 16, moving.height(), moving.top,
               moving.rows(), moving.count());
  yubi(kListX + 8, 76 + kRow * moving.row, kResidentTextDepth + 100);
  RenderHBstatus2(kListX, 12, &source.habits[moving.slot()], 0);
}

void drawMoving() {
  const Cursor& cursor = moving.step == Step::kSource ? visit.chosen : moving.destination;
  drawItems(cursor);
  if (moving.step != Step::kSource)
    item_lists::drawPicked(kListSpacing, visit.chosen.list, visit.chosen.slot(),
                           cursor.tops[visit.chosen.list]);
  if (moving.step == Step::kResident) {
    drawResidents(visit.chosen.item());
  } else {
    item_lists::drawHints(cursor.list);
  }
  pr_help(GetInProgramText(text::kChooseSourceHelp + static_cast<int>(moving.step)));
}

}  // namespace

// Drops the destination and the list of residents; visit.chosen is left as it is.
void startMoving() { moving = {}; }

// While MES_HIDE is set, input is skipped but the screen is still drawn. Drawing comes last and so
// shows the step that the input has just led to.
void IMmenu2() {
  if (!MES_HIDE) {
    switch (moving.step) {
      case Step::kSource: chooseSource(); break;
      case Step::kDestination: chooseDestination(); break;
      case Step::kResident: chooseResident(); break;
    }
  }
  drawMoving();
}

}  // namespace item_gate
