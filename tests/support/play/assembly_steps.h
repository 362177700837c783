// A player's steps in the assembly.
#pragma once

#include <functional>

#include "support/play/play.h"

namespace test {

/// From the program's start, through a campaign that `prepare` has changed, to the sponsor list.
void enterAssembly(Play& play, const std::function<void()>& prepare = {});
/// From a town or an item's village to the sponsor list.
void visitClerk(Play& play);

// These move the list's cursor there and confirm.
void chooseSponsor(Play& play, int slot);
void chooseBill(Play& play, int kind);
/// From the first list of bills.
void choosePetition(Play& play, int kind);

/// From a bill or petition just chosen: through whatever its chamber says first, with every senator
/// won over, to the vote and its result, until the leader walks the town again. `atTheResult`
/// looks at the result as it is announced.
void carryTheVote(Play& play, const std::function<void()>& atTheResult = {});

/// Whether the chamber is in session in that mode, one of session_mode.
bool inSession(int mode);
/// From the chamber's walk: calls the vote, lets `onResult` look at its result and takes it. A
/// rejection is accepted, unless `fight` is given: then those who said no are fought, `fight`
/// plays the battle and says whether it was won, and a victory carries the bill. Returns whether
/// the player's side prevailed.
bool callTheVote(Play& play, const std::function<void()>& onResult = {},
                 const std::function<bool()>& fight = {});

}  // namespace test
