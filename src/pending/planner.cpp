/*
 * Leaves the character it is given untouched.
 */
#include "game/battle/ai/planner.h"

void resetMVN(CHARACTER*) {}
