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

}  // namespace test
