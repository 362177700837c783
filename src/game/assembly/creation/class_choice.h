// The class list: the unlocked classes stand in rows, one family to a row. Main thread only.
#pragma once

#include <cstdint>

#include "records/ids/classes.h"

struct ClassRecord;

namespace assembly {
struct Ledger;
}

/// Groups CMdat into families. What does not fit is left out.
void set_CMchr(int /*unused*/);
/// The same, and gives every actor a player.
void CMchr_Init(int /*unused*/);

void lookAtClassList();
/// Shows the list again, after the grade choice.
void returnToClassChoice();

/// The line that tells how many of a monster class have been defeated.
void drawDefeats(assembly::Ledger& ledger, const ClassRecord& record, bool counted);
