// A session of the senate, from the walk in the chamber to the bill's result. Main thread only.
#pragma once

struct CHARACTER;

/// One frame of the session.
void MO_Main();

/// One frame of the menu that starts the vote.
void WSmenu();

/// Writes who sits on each of the eight seats around the unit, -1 for nobody: in front and behind,
/// the two beside it, then the diagonals.
void get_NearSeat(CHARACTER* unit, short* out, short* /*unused*/);

/// The panel of a unit with what it thinks; a line of help for a negative index.
void pr_MOstatus(int unit);
