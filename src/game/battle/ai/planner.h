// Planning the turns of the sides that the player does not control. Main thread only.
#pragma once

struct CHARACTER;

/// Works out the unit's cell and makes it the start of an empty path.
void resetMVN(CHARACTER* unit);
