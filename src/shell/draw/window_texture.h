// The texture into which a window could render its text. Text is drawn glyph by glyph instead, so
// it stays empty.
#pragma once

#include "library/draw/txp.h"

struct WINDOW {
  ~WINDOW() { texture.destroyAdapterTexture(); }

  void set() {}
  void reset() {}
  void set_mjvram() {}

  clsTxp texture;
};

inline WINDOW window;
