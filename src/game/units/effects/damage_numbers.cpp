/*
 * Turns a value into digits or word pictures that spring from a point in the world, bounce or
 * rise, and fade away. damage() unpacks the flags, has spellDamage choose the glyphs, gives each
 * glyph a Flight and starts D_job1 on the finished DamageNumber. In each frame the job projects
 * the point anew, so the number keeps to its place as the camera moves, then moves and draws the
 * glyphs until fade or life runs out.
 */
#include <algorithm>
#include <iterator>

#include "game/rules/world_camera.h"
#include "game/units/effects/damage_glyphs.h"
#include "game/units/effects/popup_timing.h"
#include "library/draw/packet_builders.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"

namespace {

struct AtlasRect {
  int u, v, w, h;
};

/// By glyph code. The skins have texels of their own, so only the sizes are used.
constexpr AtlasRect xywh[] = {
    {1, 0, 24, 24},   {24, 0, 23, 24},   {48, 0, 23, 24},   {72, 0, 23, 24},   {96, 0, 23, 24},
    {120, 0, 23, 24}, {144, 0, 23, 24},  {167, 0, 23, 24},  {189, 0, 23, 24},  {211, 0, 23, 24},
    {0, 25, 25, 30},  {32, 24, 104, 28}, {128, 96, 79, 11}, {62, 44, 46, 8},   {112, 44, 42, 8},
    {160, 44, 42, 8}, {160, 52, 42, 8},  {48, 200, 36, 16}, {48, 216, 68, 16}, {0, 104, 32, 16},
    {0, 120, 32, 16}, {0, 136, 40, 16},  {0, 152, 40, 16},  {0, 216, 40, 16},  {0, 184, 40, 16},
    {0, 200, 40, 16}, {0, 168, 40, 16},  {48, 152, 20, 16}, {68, 152, 20, 16}, {48, 168, 20, 16},
    {85, 90, 28, 28}};

constexpr int kGlyphMiss = 11;
constexpr int kGlyphUp = 17;
constexpr int kGlyphDown = 18;
constexpr int kGlyphFirstStat = 19;

// Life starts at 300, so the timed styles spend 61 frames at full strength at one step a frame.
constexpr int kLifeAtFade = 239;
constexpr int kBouncesBeforeFade = 2;
/// From this spread on a hit is red.
constexpr int kHeavySpread = 6;
/// The projected depth at which glyphs have their nominal size.
constexpr float kNominalDepth = 24000;

/// Offsets are from the number's point on the screen; speeds are eighths of a unit a frame.
struct Flight {
  float x = 0;
  float y = 0;
  float speedX = 0;
  float speedY = -72;
  float gravity = 7;
  int bounces = 0;
  int delay = 0;
};

struct DamageNumber {
  float position[3];
  int style;
  int spread;
  int delay;
  int life = 300;
  // Times 8 it gives the alpha, so 32 is just enough for full strength.
  int fade = 32;
  DamageGlyphs glyphs;
  Flight flights[DamageGlyphs::kMost] = {};
};

struct ScreenPoint {
  float x;
  float y;
  float scale;
};

bool isStatChange(int style) { return style == kDamageStatUp || style == kDamageStatDown; }

bool risesSlowly(int style) {
  return style == kDamageHeal || style == kDamageSpGain || style == kDamageStatUp ||
         style == kDamageLabel;
}

Flight launch(const DamageNumber& number, int place, bool rightward, bool straightUp) {
  // The glyph on the leading side starts first and the others follow two frames apart. Of five
  // glyphs flying right, the last has delay 0 and the first has 8.
  Flight flight{.delay = 2 * (rightward ? number.glyphs.count - 1 - place : place)};
  if (number.style == kDamageHit) {
    const int spread = std::max(number.spread, 0);
    // A spread of 2 gives 12 sideways and -90 upwards, that is 1.5 and 11.25 units a frame. From
    // kHeavySpread on the sideways factor grows and the glyphs keep their staggered start.
    const int sideways = straightUp ? 0 : spread * (spread < kHeavySpread ? 6 : 8);
    flight.speedX = static_cast<float>(rightward ? sideways : -sideways);
    flight.speedY = static_cast<float>(-60 - 15 * spread);
    if (spread < kHeavySpread) flight.delay = 0;
  } else if (risesSlowly(number.style)) {
    // Replaces the whole flight, the delay included. Without gravity these glyphs do not come down
    // to bounce, so isFading has to time them.
    flight = {.speedY = -7, .gravity = 0};
  } else if (number.style == kDamageStatDown) {
    flight.delay = 0;
  }
  return flight;
}

void fly(Flight& flight) {
  // Negative is up. With the default flight the 20th step is the first to pass below the start, at
  // speed 68, and the glyph leaves again at -47.6.
  flight.speedY += flight.gravity;
  flight.x += flight.speedX * 0.125f;
  flight.y += flight.speedY * 0.125f;
  if (flight.y <= 0) return;
  ++flight.bounces;
  flight.y = 0;
  flight.speedY *= -0.7f;
}

/// Truncates. A point in the camera's own plane projects to infinity, which must not be converted.
int whole(float value) { return value > -1e6f && value < 1e6f ? static_cast<int>(value) : 0; }

ScreenPoint project(const float* position) {
  const auto projected = [position](int row) {
    // The matrix is stored by columns, so a row's elements lie four apart. Row 3 is the divisor
    // for the perspective.
    const float* const m = gaWorldScreenMtx44.m + row;
    return m[0] * position[0] + m[4] * position[1] + m[8] * position[2] + m[12];
  };
  const auto divided = [&](int row) {
    return static_cast<float>(whole(projected(row) / projected(3)));
  };
  return {divided(0), divided(1), divided(2) / kNominalDepth};
}

bool isFading(const DamageNumber& number) {
  const bool timed = risesSlowly(number.style) || number.style == kDamageStatDown;
  // The first glyph speaks for all of them: its third bounce starts the fade.
  return number.flights[0].bounces > kBouncesBeforeFade || (timed && number.life <= kLifeAtFade);
}

std::uint32_t colourOf(const DamageNumber& number) {
  const auto alpha = static_cast<std::uint32_t>(std::min(number.fade * 8, 255));
  switch (number.style) {
    case kDamageHeal: return alpha << 24 | 0xA0FFA0;
    case kDamageRed: return alpha << 24 | 0xFFA0A0;
    // Doubling the alpha needs a fade of at most 15, since 16 would give 256 and spill out of the
    // top byte. damage() starts stat changes at 14, which makes 224.
    case kDamageStatDown: return 2 * alpha << 24 | 0xFFA0A0;
    case kDamageSpGain: return alpha << 24 | 0xA0A0FF;
    case kDamageStatUp: return 2 * alpha << 24 | 0xA0A0FF;
    default: return alpha << 24 | (number.spread >= kHeavySpread ? 0xFF8080 : 0xFFFFFF);
  }
}

/// A glyph's top left corner, from the point that its flight has reached.
VEC2 glyphOffset(const DamageNumber& number, int place, int width, float scale) {
  const auto share = [&](int padding, int parts) {
    // Cut to a whole number before an integer division, so the offsets are whole as well.
    return static_cast<float>(whole(static_cast<float>(width + padding) * scale) / parts);
  };
  switch (number.style) {
    // The picture is drawn at half width, so a quarter of its full width centres it: 104 at scale
    // 1 gives -26 for a width of 52.
    case kDamageMiss: return {-share(0, 4), 0};
    case kDamageLabel: return {-share(0, 2), 0};
    case kDamageStatUp: return {place == 0 ? -share(36, 3) : 0, 0};
    // 36 and 68 are the widths of the up and down glyphs in xywh; one of them is added to the
    // width of the glyph at hand.
    case kDamageStatDown: return {-share(68, 3) + (place == 0 ? 0 : share(36, 3)), 0};
    default: {
      // Centres on the full count, hidden digits included, and moves one column right for each
      // mark. 250 starts at -18; 123456 has one mark and starts at -24.
      const int column = (place + number.glyphs.marks) * 12 - number.glyphs.count * 6;
      return {static_cast<float>(column) * scale, 2};
    }
  }
}

void drawGlyph(const DamageNumber& number, int place, const ScreenPoint& point) {
  const int code = number.glyphs.codes[place];
  // spellDamage can return a code beyond the table for a label that is too high; nothing is drawn
  // then.
  if (code >= std::ssize(xywh)) return;
  const AtlasRect& source = xywh[code];
  const VEC2 offset = glyphOffset(number, place, source.w, point.scale);
  const float x = point.x + number.flights[place].x + offset.x;
  const float y = point.y + number.flights[place].y + offset.y;

  const bool narrow = number.style == kDamageMiss || isStatChange(number.style);
  const float scale = point.scale * (code == DamageGlyphs::kLongerMark ? 0.85f : 1);
  const float width = static_cast<float>(source.w) * scale * (narrow ? 0.5f : 0.75f);
  const float height = static_cast<float>(source.h) * scale * 0.75f;

  Vel2d::clsSprite2dStandard quad;
  quad.setBox(whole(x), whole(y), whole(x + width), whole(y + height), kTextDepth);
  quad.colour = colourOf(number);
  if (isNewSkin()) {
    NEW_UI::printDamage(&quad, code, kMenuLevel);
  } else {
    OLD_UI::printDamage(&Stex1, &quad, code, kMenuLevel);
  }
}

void showGlyphs(DamageNumber& number) {
  const ScreenPoint point = project(number.position);
  for (int place = 0; place < number.glyphs.count; ++place) {
    if (!waitsOut(number.flights[place].delay)) {
      fly(number.flights[place]);
      drawGlyph(number, place, point);
    }
    const int code = number.glyphs.codes[place];
    // Ends the number at the first mark from the left, even while that mark is still waiting. With
    // two marks the second is not reached.
    if (code == DamageGlyphs::kLongMark || code == DamageGlyphs::kLongerMark) return;
  }
}

DamageGlyphs spellDigits(std::uint64_t magnitude, bool japanese) {
  DamageGlyphs glyphs;
  std::uint8_t* const digits = glyphs.codes;  // From the units up, until they are reversed.
  do {
    digits[glyphs.count++] = magnitude % 10;
    magnitude /= 10;
  } while (magnitude != 0);
  // 123456 becomes 1 2 0 and the mark, or 1 2 and the mark in Japanese. The count stays 6, which
  // glyphOffset relies on.
  if (glyphs.count >= 6) {
    digits[3] = 0;
    digits[japanese ? 3 : 2] = DamageGlyphs::kLongMark;
    ++glyphs.marks;
  }
  // 123456789 becomes 1 0 0 and the longer mark, or 1 and the longer mark in Japanese. The other
  // mark is still written, but lies behind this one.
  if (glyphs.count >= 9) {
    if (!japanese) digits[7] = digits[6] = 0;
    digits[japanese ? 7 : 5] = DamageGlyphs::kLongerMark;
    ++glyphs.marks;
  }
  std::reverse(digits, digits + glyphs.count);
  return glyphs;
}

}  // namespace

DamageGlyphs spellDamage(int style, std::uint64_t magnitude, bool japanese) {
  const auto label = [magnitude](int first) {
    // The cap keeps the sum within a byte. A larger magnitude would otherwise wrap round to a
    // valid glyph, where now it lands past the table.
    return static_cast<std::uint8_t>(first + std::min<std::uint64_t>(magnitude, std::size(xywh)));
  };
  switch (style) {
    case kDamageMiss: return {{kGlyphMiss}, 1};
    case kDamageStatUp: return {{label(kGlyphFirstStat), kGlyphUp}, 2};
    case kDamageStatDown: return {{label(kGlyphFirstStat), kGlyphDown}, 2};
    case kDamageLabel: return {{label(kGlyphFirstStat - 1)}, 1};
    default: return spellDigits(magnitude, japanese);
  }
}

// The flags hold the style in the lowest places, then the spread, then the direction, whose bit 0
// means rightward and bit 1 straight up. The position is copied, so the caller's array may go
// afterwards.
void damage(int flags, long long value, const float* position, int delay, WORLD_ADM* /*camera*/) {
  const int style = flags % kDamageSpread;
  if (style == kDamageHidden) return;
  const auto bits = static_cast<std::uint64_t>(value);
  DamageNumber number{.position = {position[0], position[1], position[2]},
                      .style = style,
                      .spread = style == kDamageHit ? flags % kDamageRightward / kDamageSpread : 0,
                      .delay = delay,
                      .glyphs = spellDamage(style, value < 0 ? 0 - bits : bits, isJapanese())};
  if (isStatChange(style)) number.fade = 14;
  const int direction = flags / kDamageRightward;
  for (int place = 0; place < number.glyphs.count; ++place) {
    number.flights[place] = launch(number, place, direction & 1, direction & 2);
  }
  startJob(D_job1, number);
}

void D_job1(void* slot) {
  DamageNumber& number = workState<DamageNumber>(slot);
  if (waitsOut(number.delay)) return;
  if (isFading(number)) number.fade -= g_pause_incframe;
  if (number.fade > 0) {
    showGlyphs(number);
    number.life -= g_pause_incframe;
  }
  // Last, because the number lives in the slot's memory. The life ends a number that has not faded
  // by then.
  if (number.fade <= 0 || number.life <= 0) WorkFreeWork(static_cast<WORK*>(slot));
}

void mes_Jhits(int count, const float* position, WORLD_ADM* /*camera*/) {
  struct HitCount {
    float position[3];
    int count;
  };
  startJob(mes_Jhits_job, HitCount{{position[0], position[1], position[2]}, count});
}
