// What stands in the talk window, whose frame is an animation, and the scroll window's captions.
#include <algorithm>
#include <cstdlib>

#include "game/rules/campaign/flags.h"
#include "game/rules/portrait_textures.h"
#include "game/script/talk/talk.h"
#include "library/draw/sprites.h"
#include "platform/letterbox.h"
#include "records/ids/flags.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kTalkTextLevel = 11;
constexpr int kFaceSize = 54;
constexpr int kSkipButton = 36;
constexpr int kTalkLineHeight = 19;
constexpr int kCaptionHeight = 20;

// Positions shared by the whole talk window: the face, the text and the prompt are all placed from
// textX, top and the prompt corner. A style without a face keeps its text at textX.
struct Layout {
  int textX;
  int top;
  int promptX;  ///< In English.
  int promptY;
  bool showsFace;
};

/// By window style; the last serves every further one.
constexpr Layout kLayouts[] = {
    {44, 158, 432, 248, true}, {44, 158, 432, 248, true},  {44, 154, 432, 244, true},
    {44, 155, 410, 245, true}, {24, 158, 432, 248, false},
};

// The old skin indexes WFtx, so a face past the end of that table draws nothing. The caller has
// already ruled out negative indices.
void drawFace(const TalkFace& face, int x, int y) {
  if (isNewSkin()) {
    NEW_UI::draw_WF(x, y, kTalkDepth, kFaceSize, kFaceSize, COL_W, face.index,
                    static_cast<unsigned char>(face.palette));
  } else if (face.index < kFaceTextureCount) {
    sp_renderP(&WFtx[face.index], COL_W, x, y, kTalkDepth, kFaceSize, kFaceSize, 0, 0, 64, 64,
               face.palette, kMenuLevel);
  }
}

// Plate and column both count from 1, and 0 means none. Column 2 is centred on 176, so the plate
// starts at x 112. The old skin's texture holds two halves of 16 plates: plate 17 gives 16 / 16 *
// 128 = 128 across and 16 % 16 = 0 down, the top of the second half.
void drawNamePlate() {
  constexpr int kColumns[] = {88, 176, 304, 392};
  constexpr int kWidth = 128;
  constexpr int kHeight = 16;
  constexpr int kPlatesPerHalf = 16;
  constexpr int kY = 179;
  const int plate = script.talk.plate;
  const int column = script.talk.plateColumn;
  if (plate <= 0 || column < 1 || column > std::ssize(kColumns)) return;
  const int x = kColumns[column - 1] - kWidth / 2;
  if (isNewSkin()) {
    NEW_UI::draw_Texture(sprite::kNamePlateBase + plate, x, kY, kTalkDepth, kWidth, kHeight, COL_W,
                         kMenuLevel);
  } else if (plate <= 2 * kPlatesPerHalf) {
    sp_renderP(&EVname, COL_W, x, kY, kTalkDepth, kWidth, kHeight,
               (plate - 1) / kPlatesPerHalf * kWidth, (plate - 1) % kPlatesPerHalf * kHeight,
               kWidth, kHeight, 0, kMenuLevel);
  }
}

void drawPrompt(const Layout& layout) {
  const TalkState& talk = script.talk;
  if (talk.mode != TalkMode::kPageWait && talk.mode != TalkMode::kCloseWait) return;
  const int x = isJapanese() ? 408 : layout.promptX;
  // The alpha follows blink as a triangle: 60 gives 0, while 30 and 90 both give 120.
  const int colour[4] = {128, 128, 128, 4 * std::abs(talk.blink - 60)};
  draw_UserButtonIcon(colour, x, layout.promptY, kTalkDepth, 14, 14, 0);
  if (f_get(flag::kTalkSkipAllowed)) {
    draw_btn(x + 17, layout.promptY, kTalkDepth, 23, 16, colour, kSkipButton, kMenuLevel);
  }
}

void drawCaptions(const TextWindow& window) {
  const auto channel = [](int index, float full) {
    return std::clamp(static_cast<int>(mojif.current[index] * full), 0, 255);
  };
  const int colour[4] = {channel(0, 128), channel(1, 128), channel(2, 128), channel(3, 255)};
  for (int i = 0; i < window.line; ++i) {
    // openState counts quarter pixels here: at 40 the captions stand 10 pixels above baseY.
    const int y = window.baseY + kCaptionHeight * i - window.openState / 4;
    // This skips rather than stops, because captions above the screen come before the visible
    // ones.
    if (y < -kCaptionHeight || y > kScreenHeight) continue;
    const char* text = window.lines[i];
    const int x = gs32WindowX == kCentredText ? 240 - GetStrWidth(text) / 2 : gs32WindowX;
    draw_mj(x, y, kTextDepth, colour, text, kMenuLevel);
  }
}

}  // namespace

void drawScrollWindow() {
  const TalkState& talk = script.talk;
  // The band has its own switch, its height, and shows even when no captions scroll.
  if (talk.bandHeight) draw_box(0, talk.bandY, kTalkBandDepth, 640, talk.bandHeight, COL_BL);
  TextWindow& window = script.windows[kScrollWindow];
  if (!window.openState) return;
  // The open state doubles as the scroll position, so 0 means closed and whoever opens the window
  // must set another value.
  window.openState = static_cast<std::int16_t>(window.openState + window.scrollStep);
  drawCaptions(window);
}

void drawTalkWindow() {
  const TextWindow& window = talkWindow();
  if (window.openState != TextWindow::kFullyOpen) return;
  const Layout& layout =
      kLayouts[std::min<std::size_t>(script.talk.windowStyle, std::size(kLayouts) - 1)];
  int x = layout.textX;
  const TalkFace& face = script.talk.faces[isNewSkin()];
  if (layout.showsFace && face.index >= 0) {
    // The text moves right by 54 + 4 pixels beside a face, from 44 to 102 in the first style.
    drawFace(face, x, layout.top + 47);
    x += kFaceSize + 4;
  }
  drawNamePlate();
  drawPrompt(layout);
  // Here line is the last line's index and is drawn too, while drawCaptions takes it as a count.
  for (int i = 0; i <= window.line; ++i) {
    const int y = layout.top + 48 + kTalkLineHeight * i;
    if (y > kScreenHeight) break;
    draw_mj(x, y, kTalkDepth, COL_TS, window.lines[i], kTalkTextLevel);
  }
}
