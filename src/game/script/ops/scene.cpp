// Fades, the sky's gradient, talks and the scroll window's text.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/script/ops/handlers.h"
#include "game/script/script.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
#include "shell/text/encoding.h"

namespace {

constexpr int kNoTalkFoundFlag = 5;
constexpr int kCurrentStageKey = 0xFFFF;
constexpr int kScrollingText = 2;
constexpr int kBandedText = 4;
constexpr std::int16_t kBandHeight = 18;

/// The gradient that a script put aside.
int Dbgcol[kGradientChannels];

Flow setFadeColour(Instruction& op) {
  std::ranges::copy(std::array{op["r"], op["g"], op["b"]}, Fade_col);
  return Flow::kContinue;
}

Flow fade(Instruction& op) {
  set_fade(op["level"], op["frames"]);
  return Flow::kContinue;
}

Flow startFader(FADECOL& fader, const Instruction& op) {
  fader.fade(op.number("r"), op.number("g"), op.number("b"), op.number("a"), op.number("frames"));
  return Flow::kContinue;
}

Flow fadeText(Instruction& op) { return startFader(mojif, op); }
Flow fadeBackground(Instruction& op) { return startFader(bgf, op); }

// Callers fill BGcolm first. For 0 frames both counters become 1, which keeps BGcol_fmax from
// being set to 0, and BGrender runs at once; for 30 both become 30 and nothing is rendered here.
Flow startSkyChange(int frames) {
  BGcol_f = BGcol_fmax = frames == 0 ? 1 : frames;
  if (frames == 0) BGrender();
  return Flow::kContinue;
}

// The order of the names fixes where each value lands, as four r, g, b triples: g2 is the fifth
// name and goes to BGcolm[4].
Flow setSkyColours(Instruction& op) {
  constexpr const char* kChannels[kGradientChannels] = {"r1", "g1", "b1", "r2", "g2", "b2",
                                                        "r3", "g3", "b3", "r4", "g4", "b4"};
  std::ranges::transform(kChannels, BGcolm, [&](const char* name) { return op[name]; });
  return startSkyChange(op["frames"]);
}

// The saved gradient is not used up, so it can be restored repeatedly until the next save_sky
// overwrites it. Before the first save it is all zeros.
Flow restoreSky(Instruction& op) {
  std::ranges::copy(Dbgcol, BGcolm);
  return startSkyChange(op["frames"]);
}

Flow saveSky(Instruction&) {
  std::ranges::copy(BGcolm, Dbgcol);
  return Flow::kContinue;
}

// The flag reports the result to the script: off when a talk opened, on when talkjobset gave a
// negative index. It is written on each call, so it describes the latest attempt only.
Flow openTalk(Instruction& op) {
  const int key2 = op["key2"] == kCurrentStageKey ? comd.currentStage.id : op["key2"];
  const bool opened = script.talkjobset(op["talk"], key2, op["key3"], nullptr) >= 0;
  (opened ? f_off : f_on)(kNoTalkFoundFlag);
  return Flow::kContinue;
}

TextWindow& windowOf(const Instruction& op) { return script.windows[op.event.window]; }

Flow appendLine(Instruction& op) {
  // Set before the check for a full window, so that a line which is dropped still reports its
  // length.
  op.skipLength = op.tail().size();
  TextWindow& window = windowOf(op);
  if (window.line >= TextWindow::kLines) return Flow::kContinue;
  char stored[TextWindow::kLineSize] = {};
  std::ranges::copy(op.tail(), stored);
  // Strictly less, so the longest conversion still leaves a byte free in the window's line.
  static_assert(Conversion::kMaxConvertedBytes < TextWindow::kLineSize);
  Conversion::convSJistoUtf8(stored, window.lines[window.line++], TextWindow::kLineSize);
  return Flow::kContinue;
}

// Only the line count is reset; the old text stays in the buffer until appendLine overwrites it.
// This is the one operation here that yields.
Flow clearText(Instruction& op) {
  windowOf(op).line = 0;
  return Flow::kYield;
}

// The event's window is switched first, so later text_line, clear_text and hide_text operations of
// the same event act on the scroll window too.
Flow showText(Instruction& op) {
  op.event.window = kScrollWindow;
  TextWindow& window = windowOf(op);
  window.openState = 1;
  window.line = 0;
  window.baseY = static_cast<std::int16_t>(op["y"]);
  window.scrollStep = op["mode"] == kScrollingText;
  // Reset for all modes, so a band from an earlier text does not stay. In banded mode a y of 100
  // gives a band at 98 that is 18 high.
  script.talk.bandHeight = 0;
  if (op["mode"] == kBandedText) {
    script.talk.bandHeight = kBandHeight;
    script.talk.bandY = static_cast<std::int16_t>(window.baseY - 2);
  }
  return Flow::kContinue;
}

Flow hideText(Instruction& op) {
  windowOf(op).openState = 0;
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"fade_colour", setFadeColour}, {"fade", fade},
    {"fade_text", fadeText},        {"fade_background", fadeBackground},
    {"sky_colours", setSkyColours}, {"restore_sky", restoreSky},
    {"save_sky", saveSky},          {"talk", openTalk},
    {"text_line", appendLine},      {"clear_text", clearText},
    {"show_text", showText},        {"hide_text", hideText},
};

}  // namespace

Handlers sceneHandlers() { return kHandlers; }
