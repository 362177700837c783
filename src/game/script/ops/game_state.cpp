// The game's mode, and what the player owns. A failure is reported to the script in a game flag.
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/script/battle_results.h"
#include "game/script/extended/extended.h"
#include "game/script/extended/gifts.h"
#include "game/script/ops/handlers.h"
#include "game/town/town.h"
#include "game/units/effects/starters.h"
#include "shell/game_mode.h"
#include "shell/screens.h"

namespace {

// These flags are only ever turned on here, so a script has to clear one itself before it can tell
// a new failure from an old one.
constexpr int kTooPoorFlag = 0;
constexpr int kItemRefusedFlag = 2;
constexpr int kRosterFullFlag = 3;

/// Modes from here on open the score keeper's pages, which are modes of the town.
constexpr int kFirstScorePage = 10'000;
constexpr int kScorePageTownModes[] = {40, 50, 60};

Flow changeMode(Instruction& op) {
  const int mode = op["mode"];
  // Mode 10001 is page 1 and sets town mode 50, leaving Mmode alone. A mode past the three pages
  // is treated as an ordinary one.
  const int page = mode - kFirstScorePage;
  if (page >= 0 && page < std::ssize(kScorePageTownModes)) {
    set_Tmode(kScorePageTownModes[page]);
    return Flow::kContinue;
  }
  // The screen being left is found through the old Mmode, so this must come before the assignment.
  // The entrance hook runs after it and already sees the new mode.
  if (const Screen* leaving = screenRunningIn(Mmode); leaving && leaving->leave) {
    leaving->leave(mode);
  }
  ef_call2D_run();
  Mmode = mode;
  if (const Entrance* entering = entranceOf(mode).entrance; entering && entering->scripted) {
    entering->scripted();
  }
  // Going idle gives up the frame, while other modes let the script run on in the same one.
  return mode == game_mode::kIdle ? Flow::kYield : Flow::kContinue;
}

Flow runExtended(Instruction& op) {
  gExtendWork(op["kind"], op["sub"], &op.event);
  return Flow::kContinue;
}

Flow showHit(Instruction& op) {
  Battle(&op.event, op["who"], op["actor"], op["percent"], kShowShare);
  return Flow::kContinue;
}

Flow battleStep(Instruction& op) {
  Battle(&op.event, op["who"], 0, 0, op["step"]);
  return Flow::kContinue;
}

Flow addMoney(Instruction& op) {
  // A price the player cannot pay takes nothing: with 300 owned, -500 sets the flag and leaves
  // 300, while -300 leaves 0. The wide type lets the amount be negated without overflow.
  const std::int64_t amount = op["amount"];
  if (amount < 0 && comd.money < -amount) {
    f_on(kTooPoorFlag);
  } else {
    comd.money += amount;
  }
  return Flow::kContinue;
}

Flow giveItem(Instruction& op) {
  // The sign chooses the meaning. From 0 up it asks for that exact rarity, so 2 passes
  // kExactRarity + 2; below 0 it is turned into a plain value from 0, so -1 passes 0 and -3 passes
  // 2.
  const int rarity = op["rarity"];
  ITEM item;
  const bool made =
      MakeItem(&item, op["item"], rarity >= 0 ? kExactRarity + rarity : -rarity - 1, 0) >= 0;
  // An item that could not be made is never stored, and both failures set the same flag.
  if (!made || storeItem(item) == Stored::kNowhere) f_on(kItemRefusedFlag);
  return Flow::kContinue;
}

/// The roster slot of the first such unit, or -1.
int slotOfClass(std::span<STATUS> units, int classId) {
  const auto found = std::ranges::find(units, classId, &STATUS::classId);
  // The result counts from the start of comd.roster, not of the span, so the span has to lie
  // inside the roster.
  return found == units.end() ? -1 : static_cast<int>(&*found - comd.roster);
}

void bringIn(int classId, int level) {
  // A unit of the class waiting in reserve is preferred and keeps its own level; the level operand
  // matters only for a new recruit.
  if (const int slot = slotOfClass(reserveUnits(), classId); slot >= 0) {
    come_char(slot);
  } else if (STATUS* recruit = addCharacter(classId, level)) {
    makestatus(recruit, 0, 0);
  } else {
    // Returns before the count below, since nobody has joined.
    f_on(kRosterFullFlag);
    return;
  }
  // The sum is made and capped as an int before it is narrowed, so it cannot wrap in the byte.
  comd.unitsInBase =
      static_cast<std::uint8_t>(std::min<int>(comd.unitsInBase + 1, baseRoster.BaseUnitMax));
}

Flow join(Instruction& op) {
  // Class 7 brings a unit in and -7 sends the first active one of class 7 away. If there is none,
  // nothing happens.
  if (op["class"] >= 0) {
    bringIn(op["class"], op["level"]);
  } else if (const int slot = slotOfClass(activeUnits(), -op["class"]); slot >= 0) {
    leave_char(slot);
  }
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"mode", changeMode},    {"extended", runExtended},
    {"show_hit", showHit},   {"battle_step", battleStep},
    {"add_money", addMoney}, {"give_item", giveItem},
    {"join", join},
};

}  // namespace

Handlers gameStateHandlers() { return kHandlers; }
