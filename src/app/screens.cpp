// The rows of the table of screens, in the order of their modes.
#include "shell/screens.h"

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
#include "shell/host.h"
#include "ui/screens/boot_loading.h"
#include "ui/screens/credits.h"
#include "ui/screens/movie_screen.h"

namespace {

using namespace game_mode;
using STAFF_ROLL::clsStaffRollTask;
using UI_MOVIE::clsMovieTask;

// The town's own mode, given to set_Tmode, and not a value of Mmode.
constexpr int kTownWaitsForScript = 100;

// The ending steps, run when a script writes another mode while the screen runs.

void leaveBattle(int /*next*/) { Battle_Destroy(); }

void leaveTown(int next) {
  // A screen that opens over the town still needs it, so it is destroyed only for other modes.
  if (!opensOverTown(next)) ITown_Destroy();
}

/// A session in the chamber stands on a battle map of its own.
void leaveAssembly(int /*next*/) {
  // In other assembly modes there is no battle map of the session to destroy.
  if (CM_Getmode() == assembly_mode::kSession) Battle_Destroy();
}

/// The gate keeps the town unless a script takes the scene over.
void leaveItemWorldGate(int next) {
  // Only a change to kIdle frees the town; every other next mode leaves it up.
  if (next == kIdle) ITown_Destroy();
}

// Entry and running steps that are more than one call.

void enterTownForScript() {
  ITown_Init();
  // Comes after ITown_Init, so this value stands whatever the initialisation set.
  set_Tmode(kTownWaitsForScript);
}

// Its row uses kModeThenEnter, so Mmode is already kAssembly when this runs, and a mode written in
// here would stand. The town is taken down before the meeting is set up.
void enterAssemblyMeeting() {
  ITown_Destroy();
  MO_Init();
}

bool returnsToAssemblyAfterMovie() {
  // One set flag in the range, both ends included, is enough. The flags are only read here, not
  // cleared.
  for (int n = flag::kAssemblyAfterMovieFirst; n <= flag::kAssemblyAfterMovieLast; ++n) {
    if (f_get(n)) return true;
  }
  return false;
}

void runMovie() {
  clsMovieTask& movie = *clsMovieTask::s_singleton;
  // Zero means that the movie is still going on; nothing else happens until update returns another
  // value.
  if (movie.update() == 0) return;
  // The movie is closed before the choice of what follows. The assembly flags are tested first, so
  // they win over the talk flag when both are set, and with neither the game goes to the title.
  movie.finalize();
  if (returnsToAssemblyAfterMovie()) {
    // Mmode is written before the event is called, so a mode that the call itself might write is
    // not overwritten. The talk branch below keeps the same order.
    Mmode = kSpecialBackground;
    ev_call(event::kAssemblyAfterMovie, nullptr);
  } else if (f_get(flag::kTalkAfterMovie)) {
    Mmode = kIdle;
    script.talkjobset(talk::kAfterMovie, 0, 0, nullptr);
  } else {
    // This is the title's entry mode and not its running mode, so Title_Init runs before
    // Title_Main.
    Mmode = kTitleEntry;
    BGMplay(bgm::kTitle, BGM_VOL);
  }
}

// Shared by the loading screen and the credits: the task is updated each frame until update
// returns nonzero, and then the title is entered.
void runTaskThenTitle(UI_TASK::clsTaskBase& task) {
  if (task.update() != 0) {
    task.finalize();
    Mmode = kTitleEntry;
  }
  // Also reached in the frame that finalizes the task, so a task passed here must be able to
  // render after its finalize.
  task.render();
}

// Each row ties a running mode to its frame step, its leaving step and the entry modes that lead
// to it. With kTownReturn, for example, enterScreen calls ITown_Init2, writes kTown and calls
// ITown_Main, all in one frame. The battle entries write kBattle last, so a mode set by their
// first Battle_Main is lost. The chamber entry names kIdle as its next mode, so CM_Main does not
// follow it. A step left out is null and is skipped. The named fields must keep the order in which
// the structs declare them, or the table does not compile.
constexpr Screen kScreens[] = {
    {.name = "battle",
     .running = kBattle,
     .run = Battle_Main,
     .leave = leaveBattle,
     .entrances = {{
         {.mode = kBattleEntry, .entering = Entering::kEnterRunThenMode, .enter = Battle_Init},
         {.mode = kBattleEntry2, .entering = Entering::kEnterRunThenMode, .enter = Battle_Init2},
         {.mode = kBattleEntry3, .entering = Entering::kEnterRunThenMode, .enter = Battle_Init3},
         {.mode = kBattleInPlaceEntry,
          .entering = Entering::kEnterRunThenMode,
          .enter = Battle_InitD},
     }}},
    {.name = "town",
     .running = kTown,
     .run = ITown_Main,
     .leave = leaveTown,
     .entrances = {{
         {.mode = kTownEntry, .entering = Entering::kEnterModeThenRun, .enter = ITown_Init},
         {.mode = kTownReturn, .entering = Entering::kEnterModeThenRun, .enter = ITown_Init2},
         {.mode = kTownScriptEntry, .enter = enterTownForScript},
     }}},
    {.name = "stage gate",
     .running = kStageGate,
     .run = Dungeon_Main,
     .entrances = {{
         {.mode = kStageGateEntry, .enter = Dungeon_Init, .overTown = true},
         {.mode = kStageListEntry, .enter = Dungeon_Init2},
     }}},
    {.name = "camp menu",
     .running = kCamp,
     .run = [] { FOR_Main(); },
     .entrances = {{{.mode = kCampEntry, .enter = [] { FOR_Init(0); }, .overTown = true}}}},
    {.name = "assembly",
     .running = kAssembly,
     .run = CM_Main,
     .leave = leaveAssembly,
     .entrances = {{
         {.mode = kAssemblyEntry, .enter = CM_Init, .overTown = true},
         {.mode = kAssemblyMeetingEntry,
          .entering = Entering::kModeThenEnter,
          .enter = enterAssemblyMeeting},
         {.mode = kAssemblyChamberEntry, .enter = CM_Init2, .next = kIdle},
     }}},
    {.name = "special background",
     .running = kSpecialBackground,
     .run = [] { specialBG(backdrop::kAssembly, COL_W, 0); }},
    {.name = "item-world gate",
     .running = kItemWorldGate,
     .run = IM_Main,
     .leave = leaveItemWorldGate,
     .entrances = {{{.mode = kItemWorldGateEntry, .enter = IM_Init, .overTown = true}}}},
    {.name = "shop",
     .running = kShop,
     .run = SHP_Main,
     .entrances = {{{.mode = kShopEntry, .enter = SHP_Init, .overTown = true}}}},
    {.name = "hospital",
     .running = kHospital,
     .run = HTL_Main,
     .entrances = {{{.mode = kHospitalEntry, .enter = HTL_Init, .overTown = true}}}},
    {.name = "office of awards",
     .running = kJudgmentOffice,
     .run = POST_Main,
     .entrances = {{{.mode = kJudgmentOfficeEntry,
                     .entering = Entering::kWhenPrepared,
                     .prepare = POST_Init,
                     .overTown = true,
                     .scripted = [] { POSTinitstep = 0; }}}}},
    {.name = "title",
     .running = kTitle,
     .run = Title_Main,
     .entrances = {{{.mode = kTitleEntry, .enter = Title_Init}}}},
    {.name = "save screen",
     .running = kSaveScreen,
     .run = Save_Main,
     .entrances = {{{.mode = kSaveScreenEntry, .enter = Save_Init}}}},
    {.name = "music shop",
     .running = kMusicShop,
     .run = [] { MusicShopMain(); },
     .entrances = {{{.mode = kMusicShopEntry, .enter = MusicShopInit, .overTown = true}}}},
    {.name = "class change",
     .running = kClassChange,
     .run = MCHANGE_Main,
     .entrances = {{{.mode = kClassChangeEntry,
                     .entering = Entering::kWhenPrepared,
                     .prepare = MCHANGE_Init,
                     .overTown = true}}}},
    {.name = "paint shop",
     .running = kPaintShop,
     .run = [] { COLOR_Main(1); },
     .entrances = {{{.mode = kPaintShopEntry, .enter = [] { COLOR_Main(0); }, .overTown = true}}}},
    {.name = "character viewer",
     .running = kCharacterViewer,
     .run = test_chr,
     .entrances = {{{.mode = kCharacterViewerEntry, .enter = test_chr_set}}}},
    {.name = "blank", .running = kBlank, .entrances = {{{.mode = kBlankEntry}}}},
    {.name = "movie",
     .running = kMovie,
     .run = runMovie,
     .entrances = {{{.mode = kMovieEntry,
                     .enter = [] { clsMovieTask::s_singleton->initialize(); }}}}},
    {.name = "idle", .running = kIdle},
    {.name = "boot loading",
     .running = kBootLoading,
     .run = [] { runTaskThenTitle(*clsStartLoadTask::s_singleton); },
     .entrances = {{{.mode = kBootLoadingEntry,
                     .enter =
                         [] {
                           // The task must be initialized before its first render. Drawing here
                           // shows the loading screen in the entry frame itself, without waiting
                           // for runTaskThenTitle.
                           clsStartLoadTask::s_singleton->initialize();
                           clsStartLoadTask::s_singleton->render();
                         }}}}},
    {.name = "credits",
     .running = kCredits,
     .run = [] { runTaskThenTitle(*clsStaffRollTask::s_singleton); },
     .entrances = {{{.mode = kCreditsEntry,
                     .enter = [] { clsStaffRollTask::s_singleton->initialize(); }}}}},
};

}  // namespace

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it and nothing is copied.
std::span<const Screen> host::screens() { return kScreens; }
