// The assembly's first screen, and the way out of it.
#include "game/assembly/assembly.h"
#include "game/assembly/model_view.h"
#include "game/assembly/panels.h"
#include "game/assembly/senate/attendance.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/result.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/name_panels.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "texts/script_events.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"

using namespace assembly;

namespace {

constexpr int kVisibleSponsors = 7;

// Decides both the colour of a name and whether the choice is accepted, so the list shows
// beforehand whom chooseSponsor will refuse. While kServantsOnly is set, a unit that passes
// Judge_UnitTypeGrunt is turned away; the fallen always are.
bool maySponsor(const STATUS& unit) {
  if (f_get(flag::kServantsOnly) && Judge_UnitTypeGrunt(&unit, 1)) return false;
  return tst_alive(&unit) != kFallen;
}

const int* nameColour(const STATUS& unit) { return maySponsor(unit) ? COL_TS : COL_Rw; }

// Clears the old figures first, then builds the leader again at the saved place. The flag picks
// the town whose camera record holds that place.
void putLeaderBackInTown() {
  destroyFigures();
  sceneObjects.Bcp.destroy_();
  sceneObjects.Base.destroy_();
  AnmObj_Setlens(BWadm.lens);

  const TownCamera& last = comd.townCameras[f_get(flag::kItemWorldTown)];
  sceneObjects.Bcp.set_anmfile(anm::kSharedHumanoid, 0, 0);
  sceneObjects.Bcp.set_group(0, comd.heroAnime, -1);
  sceneObjects.Bcp.facing = sceneObjects.Bcp.shownFacing = last.leaderFacing;
  sceneObjects.Bcp.moveto(last.leaderX, get_hy(last.leaderX, last.leaderZ, kAnyLayer), last.leaderZ,
                          0);
  sceneObjects.Bcp.home();
}

// On the town map the leader has to stand again before the event is called; from the chamber the
// town is reloaded instead. On another map only the sound is played.
void leave() {
  answerInput(se::kCancel);
  const int map = stage::mapOf(comd.currentStage.id);
  if (map == maps::kTown) {
    putLeaderBackInTown();
    ev_call(event::kReturnToTown, nullptr);
  } else if (map == maps::kChamber) {
    ev_call(event::kReloadTown, nullptr);
  }
}

void chooseSponsor(int slot) {
  if (!maySponsor(comd.roster[slot])) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  assemblyState.visit.CMmode = assembly_mode::kBillList;
  // The sponsor is set before the bills are listed and the attendance drawn, so that both can find
  // the new one. MOst points into the roster itself, and is good only while that slot holds the
  // same unit.
  sponsorship.MOpno = slot;
  sponsorship.MOst = &comd.roster[slot];
  listBills();
  drawAttendance();
  bindMarker(sceneObjects.Bcp, kPointerModel);
}

void draw(const STATUS* unit) {
  drawTitle(text::kChooseSponsor);
  draw_window(317, 40, kWindowDepth, 144, 23, kMenuLevel);
  Ledger{325, 45, 128}.mana(text::kManaUnit, unit ? unit->mana : 0);
  drawBottomPanel(unit, 142);
  drawRoster(40, kVisibleSponsors, openingCursors.chy, openingCursors.chy_, nameColour);
}

}  // namespace

void CM_job3() {
  menu::followList(openingCursors.chy, openingCursors.chy_, comd.activeCount, kVisibleSponsors,
                   mouse_list::kSponsors, mouse_scroll::kSponsors);
  followPanelSwitch();
  // Read after followList has moved the cursor. Past the last unit, as with an empty roster, unit
  // is null: nothing can be chosen, and the panels get no unit.
  const int slot = openingCursors.chy + openingCursors.chy_;
  const STATUS* unit = slot < comd.activeCount ? &comd.roster[slot] : nullptr;
  if (cancelPressed()) {
    leave();
  } else if (unit && (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kSponsors))) {
    chooseSponsor(slot);
  }
  draw(unit);
}

void followPanelSwitch() {
  // CMstmode says whether the player may switch panels at all; CMsttype then flips between 0 and
  // 1.
  if (!assemblyState.visit.CMstmode || !pressed(pad::kSquare)) return;
  answerInput(se::kPage);
  assemblyState.visit.CMsttype ^= 1;
}

void drawBottomPanel(const STATUS* unit, int hintY) {
  if (assemblyState.visit.CMstmode) {
    // Measured from one text whichever of the two is shown, so the window keeps its size when the
    // panels are switched.
    const int width = widthOf(isJapanese() ? text::kShowItem : text::kShowSponsor) + menu::kPadding;
    const int x = menu::kRightEdge - width;
    draw_window(x, hintY, kWindowDepth, width, 23, kMenuLevel);
    menu::write(x + 8, hintY + 5,
                assemblyState.visit.CMsttype ? text::kShowSponsor : text::kShowItem);
  }
  if (assemblyState.visit.CMsttype) {
    RenderItemStatus(&comd.exploredItem, 15, 175, kTextDepth);
  } else {
    RenderName2ST(15, 175, unit);
  }
}
