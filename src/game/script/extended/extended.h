// The extended operations: pieces of game logic that scripts reach through one opcode. Their names
// and numbers are in records/formats/script/script_extended.h. Main thread only.
#pragma once

struct EVWK;

/// Acts at once; an unknown kind does nothing. Some kinds end every event, the caller's included.
void gExtendWork(int kind, int sub, EVWK* evwk);

/// Drops the party's weapons and battle options that a story battle holds for it, which belong to
/// a campaign that is no longer played.
void forgetLoans();
