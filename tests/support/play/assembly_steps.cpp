#include "support/play/assembly_steps.h"

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_choice.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/play_steps.h"

using namespace assembly;

namespace test {

void enterAssembly(Play& play, const std::function<void()>& prepare) {
  continueFrom(play, [&] {
    f_on(flag::kLessonsSkipped);
    if (prepare) prepare();
  });
  visitClerk(play);
}

void visitClerk(Play& play) {
  constexpr int kClerk = 2905;
  reachTown(play);
  const WorldPos desk = Bchr[unitOfClass(kClerk)].pos;
  Bcp.moveto(desk.x, desk.y, desk.z - 8, 0);
  talkTo(play, kClerk);
  play.pressUntil(
      pad::kConfirm, "the assembly opens", [] { return Mmode == game_mode::kAssembly; }, 600);
  play.wait(60);
}

void chooseSponsor(Play& play, int slot) {
  play.pressUntil(
      pad::kDown, "the sponsor is pointed at",
      [=] { return openingCursors.chy + openingCursors.chy_ == slot; }, 600);
  play.press(pad::kConfirm);
}

void chooseBill(Play& play, int kind) {
  play.pressUntil(
      pad::kDown, "the bill is pointed at",
      [=] {
        return gameTables().WISHdat[WSdat[openingCursors.my + openingCursors.my_]].kind == kind;
      },
      600);
  play.press(pad::kConfirm);
}

void choosePetition(Play& play, int kind) {
  chooseBill(play, bill::kSecondList);
  play.pressUntil(
      pad::kDown, "the petition is pointed at",
      [=] {
        return gameTables().WISH2dat[WS2dat[keptCursors.my2 + keptCursors.my2_]].kind == kind;
      },
      600);
  play.press(pad::kConfirm);
}

}  // namespace test
