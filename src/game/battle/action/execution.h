// Executing the queue of actions, each over the frames that its script takes. Main thread only.
#pragma once

#include <cstdint>

struct CHARACTER;
struct RESULT;

/// The values of RESULT::step.
enum ActionStep {
  kActionStart = 0,
  kActionShowing = 1,
  kActionTower = 9,
  kActionTeam = 10,
  kActionVolleys = 20,
  kActionSymbolVolley = 21,
};

/// One frame. `side` picks whose option shortens the scripts: 0 the player's, 1 the enemy's.
/// Returns 1 when the queue is finished and emptied.
int AutoBattle(int side);

/// Starts the script that owes the result its done mark. When it is refused, that is logged and the
/// mark is set, so that nobody waits for ever. Returns whether it started.
bool presentOrFinish(int eventId, RESULT* result);

/// Ends the combo and clears its damage display.
void endCombo();

/// Damage that comes from no action: shows the number and applies it. `force` is Attack's.
void damageDirectly(CHARACTER& unit, std::int64_t amount, int force);
