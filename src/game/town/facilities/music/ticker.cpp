/*
 * Shows a track's explanation in a space too small for it, as a moving line or cut short. The
 * caller owns the ticker's count: gSetBgmExpScrollCnt advances it, and gDrawBgmExpScroll works out
 * from it which letters are in the field, so both need the same row and width. Text is counted in
 * characters and then turned into bytes, so that no UTF-8 character is split.
 */
#include "game/town/facilities/music/ticker.h"

#include <algorithm>
#include <string>

#include "game/rules/campaign/music_flags.h"
#include "game/rules/tables.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/encoding.h"
#include "shell/text/new_skin_text.h"
#include "shell/text/program_text.h"
#include "texts/music_shop.h"

namespace {

/// How far a letter may have left the field before it is dropped.
constexpr int kOverhang = 10;

const char* explanationOf(int row) {
  return row >= 0 && row < std::ssize(gameTables().MUSICdat)
             ? gameTables().MUSICdat[row].explanation
             : "";
}

int lengthOf(const char* text) { return Conversion::strlen_indifference_utf8(text); }

std::string firstCharacters(const char* text, int count) {
  const int bytes = Conversion::getFontPos_utf8(text, count);
  return bytes < 0 ? std::string(text) : std::string(text, bytes);
}

}  // namespace

void gSetBgmExpScrollCnt(int row, int* count, int width) {
  // A text 100 wide in a field of 275 starts over when the count reaches 390.
  if (++*count >= gGetMShopBgmExpDrawSize(row) + width + 15) *count = kTickerStart;
}

void gDrawBgmExpScroll(int row, int count, int x, int y, int z, int width) {
  const bool shrunk = isNewSkin() && !isJapanese();
  const float scale = shrunk ? 0.95f : 1.0f;
  const char* text = explanationOf(row);
  const auto widthOfFirst = [=](int characters) {
    return NEW_FONT::getStrWidth(firstCharacters(text, characters).c_str(), scale, 0);
  };

  const int length = lengthOf(text);
  int entered = 0;
  while (entered < length && widthOfFirst(entered + 1) <= count) ++entered;
  // With letters 10 wide, a field of 275 and count 305, two letters are dropped, since 20 is not
  // below 305 - 275 - 10. The rest is drawn at x + 275 - 305 + 20 = x - 10, so it does not jump.
  int gone = 0;
  while (gone < entered && widthOfFirst(gone) < count - width - kOverhang) ++gone;

  const std::string shown =
      firstCharacters(text, entered).substr(firstCharacters(text, gone).size());
  draw_mjEX(x + width - count + widthOfFirst(gone), y - shrunk, z, MjCol, shown.c_str(), scale,
            scale, kMenuLevel);
}

void gDrawBgmExp(int row, int x, int y, int z, int limit) {
  const char* text = explanationOf(row);
  // A limit of 38 gives 19 characters; a longer text keeps 17, and the ellipsis follows.
  const int most = limit < 0 ? 64 : limit / 2;
  const std::string shown = lengthOf(text) <= most ? text
                                                   : firstCharacters(text, std::max(most - 2, 0)) +
                                                         GetInProgramText(text::kEllipsis);
  draw_mj(x, y, z, MjCol, shown.c_str(), kMenuLevel);
}
