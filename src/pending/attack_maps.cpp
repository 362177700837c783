/*
 * Answers 0 whatever the character and number are.
 */
#include "game/battle/ai/attack_maps.h"

int get_eef(CHARACTER*, int) { return 0; }
