/*
 * Weak fallback that returns 0 and writes nothing through the pointer.
 */
#include "game/battle/lift/stacks.h"

[[gnu::weak]] int getTW(const CHARACTER*, short*) { return 0; }
