/*
 * Weak fallbacks that answer -1, giving way to ordinary definitions.
 */
#include "game/units/apply_result.h"

[[gnu::weak]] int getKdat(int) { return -1; }
[[gnu::weak]] int addKdat(int) { return -1; }
