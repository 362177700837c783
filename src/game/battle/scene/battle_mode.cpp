/*
 * Keeps the current battle mode and a bounded stack of callers, so that a cancelled screen returns
 * to whoever opened it.
 */
#include "game/battle/scene/battle_mode.h"

#include <algorithm>

#include "game/battle/battle_state.h"

void go_Amode(int m) {
  if (battleMode.Amodes == kMaxSavedModes) {
    // The oldest entry drops out: with 16 saved, entries 1 to 15 move to 0 to 14.
    std::shift_left(battleMode.Amode_, battleMode.Amode_ + kMaxSavedModes, 1);
    --battleMode.Amodes;
  }
  battleMode.Amode_[battleMode.Amodes++] = battleMode.Amode;
  battleMode.Amode = m;
  g_RenderNameItemNameFlg = 1;
}

int ret_Amode() {
  if (battleMode.Amodes > 0) battleMode.Amode = battleMode.Amode_[--battleMode.Amodes];
  return battleMode.Amodes;
}

int old_Amode(int n) {
  return n < 1 || battleMode.Amodes < n ? amode::kField : battleMode.Amode_[battleMode.Amodes - n];
}

void set_Amode(int m) {
  battleMode.Amodes = 0;
  battleMode.Amode = m;
  g_RenderNameItemNameFlg = 1;
}
