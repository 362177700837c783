#include "game/battle/scene/battle_mode.h"

#include <algorithm>

#include "game/battle/battle_state.h"

void go_Amode(int m) {
  if (Amodes == kMaxSavedModes) {
    std::shift_left(Amode_, Amode_ + kMaxSavedModes, 1);
    --Amodes;
  }
  Amode_[Amodes++] = Amode;
  Amode = m;
  g_RenderNameItemNameFlg = 1;
}

int ret_Amode() {
  if (Amodes > 0) Amode = Amode_[--Amodes];
  return Amodes;
}

int old_Amode(int n) { return n < 1 || Amodes < n ? amode::kField : Amode_[Amodes - n]; }

void set_Amode(int m) {
  Amodes = 0;
  Amode = m;
  g_RenderNameItemNameFlg = 1;
}
