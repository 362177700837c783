/*
 * Packs the flags into comd.flags, eight to a byte from the lowest bit: flag 13 is bit 5 of byte
 * 1.
 */
#include "game/rules/campaign/flags.h"

#include "game/rules/campaign/campaign.h"

namespace {

bool isFlag(int flag) { return flag >= 0 && flag < kGameFlagCount; }

}  // namespace

int f_get(int flag) { return isFlag(flag) ? (comd.flags[flag / 8] >> (flag % 8)) & 1 : 0; }

void f_on(int flag) {
  if (isFlag(flag)) comd.flags[flag / 8] |= 1 << (flag % 8);
}

void f_off(int flag) {
  if (isFlag(flag)) comd.flags[flag / 8] &= ~(1 << (flag % 8));
}
