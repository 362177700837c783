#include "app/mode_dispatch.h"

#include "app/developer/debug_viewers.h"
#include "game/assembly/assembly.h"
#include "game/assembly/session/setup.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/stage/entry.h"
#include "game/rules/campaign/flags.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/camp/camp_menu.h"
#include "game/town/facilities/awards.h"
#include "game/town/facilities/hospital.h"
#include "game/town/facilities/monster_change.h"
#include "game/town/facilities/music_shop.h"
#include "game/town/facilities/paint_shop.h"
#include "game/town/facilities/shop.h"
#include "game/town/item_world/gate.h"
#include "game/town/save_screen.h"
#include "game/town/stage_gate.h"
#include "game/town/title.h"
#include "game/town/town.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/game_mode.h"
#include "ui/screens/boot_loading.h"
#include "ui/screens/credits.h"
#include "ui/screens/movie_screen.h"

namespace {

using namespace game_mode;
using STAFF_ROLL::clsStaffRollTask;
using UI_MOVIE::clsMovieTask;

/// What a scene's entry answers while it needs another frame.
constexpr int kStillPreparing = -1;
constexpr int kTownWaitsForScript = 100;

/// The new mode replaces any that the entry wrote itself.
void enter(auto entry, int runningMode) {
  entry();
  Mmode = runningMode;
}

void enterBattle(auto entry) {
  entry();
  enter(Battle_Main, kBattle);
}

void enterTown(auto entry) {
  enter(entry, kTown);
  ITown_Main();
}

void enterTownForScript() {
  ITown_Init();
  set_Tmode(kTownWaitsForScript);
  Mmode = kTown;
}

void enterWhenPrepared(int (*entry)(), int runningMode) {
  if (entry() != kStillPreparing) Mmode = runningMode;
}

void enterAssemblyMeeting() {
  Mmode = kAssembly;
  ITown_Destroy();
  MO_Init();
}

bool returnsToAssemblyAfterMovie() {
  for (int n = flag::kAssemblyAfterMovieFirst; n <= flag::kAssemblyAfterMovieLast; ++n) {
    if (f_get(n)) return true;
  }
  return false;
}

void runMovie() {
  clsMovieTask& movie = *clsMovieTask::s_singleton;
  if (movie.update() == 0) return;
  movie.finalize();
  if (returnsToAssemblyAfterMovie()) {
    Mmode = kSpecialBackground;
    ev_call(event::kAssemblyAfterMovie, nullptr);
  } else if (f_get(flag::kTalkAfterMovie)) {
    Mmode = kIdle;
    script.talkjobset(talk::kAfterMovie, 0, 0, nullptr);
  } else {
    Mmode = kTitleEntry;
    BGMplay(bgm::kTitle, BGM_VOL);
  }
}

void enterTask(UI_TASK::clsTaskBase& task, int runningMode) {
  task.initialize();
  Mmode = runningMode;
}

void enterBootLoading() {
  enterTask(*clsStartLoadTask::s_singleton, kBootLoading);
  clsStartLoadTask::s_singleton->render();
}

void runTaskThenTitle(UI_TASK::clsTaskBase& task) {
  if (task.update() != 0) {
    task.finalize();
    Mmode = kTitleEntry;
  }
  task.render();
}

}  // namespace

void runGameMode() {
  switch (Mmode) {
    case kBattleEntry: enterBattle(Battle_Init); break;
    case kBattleEntry2: enterBattle(Battle_Init2); break;
    case kBattleEntry3: enterBattle(Battle_Init3); break;
    case kBattleInPlaceEntry: enterBattle(Battle_InitD); break;
    case kBattle: Battle_Main(); break;

    case kTownEntry: enterTown(ITown_Init); break;
    case kTownReturn: enterTown(ITown_Init2); break;
    case kTownScriptEntry: enterTownForScript(); break;
    case kTown: ITown_Main(); break;

    case kStageGateEntry: enter(Dungeon_Init, kStageGate); break;
    case kStageListEntry: enter(Dungeon_Init2, kStageGate); break;
    case kStageGate: Dungeon_Main(); break;
    case kCampEntry: enter([] { FOR_Init(0); }, kCamp); break;
    case kCamp: FOR_Main(); break;

    case kAssemblyEntry: enter(CM_Init, kAssembly); break;
    case kAssemblyMeetingEntry: enterAssemblyMeeting(); break;
    case kAssemblyChamberEntry: enter(CM_Init2, kIdle); break;
    case kAssembly: CM_Main(); break;
    case kSpecialBackground: specialBG(backdrop::kAssembly, COL_W, 0); break;

    case kItemWorldGateEntry: enter(IM_Init, kItemWorldGate); break;
    case kItemWorldGate: IM_Main(); break;
    case kShopEntry: enter(SHP_Init, kShop); break;
    case kShop: SHP_Main(); break;
    case kHospitalEntry: enter(HTL_Init, kHospital); break;
    case kHospital: HTL_Main(); break;
    case kJudgmentOfficeEntry: enterWhenPrepared(POST_Init, kJudgmentOffice); break;
    case kJudgmentOffice: POST_Main(); break;
    case kMusicShopEntry: enter(MusicShopInit, kMusicShop); break;
    case kMusicShop: MusicShopMain(); break;
    case kClassChangeEntry: enterWhenPrepared(MCHANGE_Init, kClassChange); break;
    case kClassChange: MCHANGE_Main(); break;
    case kPaintShopEntry: enter([] { COLOR_Main(0); }, kPaintShop); break;
    case kPaintShop: COLOR_Main(1); break;

    case kTitleEntry: enter(Title_Init, kTitle); break;
    case kTitle: Title_Main(); break;
    case kSaveScreenEntry: enter(Save_Init, kSaveScreen); break;
    case kSaveScreen: Save_Main(); break;
    case kCharacterViewerEntry: enter(test_chr_set, kCharacterViewer); break;
    case kCharacterViewer: test_chr(); break;
    case kBlankEntry: Mmode = kBlank; break;

    case kMovieEntry: enterTask(*clsMovieTask::s_singleton, kMovie); break;
    case kMovie: runMovie(); break;
    case kBootLoadingEntry: enterBootLoading(); break;
    case kBootLoading: runTaskThenTitle(*clsStartLoadTask::s_singleton); break;
    case kCreditsEntry: enterTask(*clsStaffRollTask::s_singleton, kCredits); break;
    case kCredits: runTaskThenTitle(*clsStaffRollTask::s_singleton); break;
    default: break;
  }
}
