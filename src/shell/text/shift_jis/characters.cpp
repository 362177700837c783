/*
 * Splits Shift-JIS text into spaces, pictures and glyphs, and says how far each moves the pen.
 * takeCharacter tries the picture tables before it reads a character as text, and turns single
 * bytes into full-width codes so that glyph lookup and widths work on one kind of code. Pictures
 * bring their own advance; glyphs take theirs from the width tables in English and from the caller
 * in Japanese.
 */
#include "shell/text/shift_jis/characters.h"

#include <optional>
#include <string_view>

#include "shell/game_config.h"
#include "shell/text/character_code.h"
#include "shell/text/draw_text.h"
#include "shell/text/glyph_lookup.h"
#include "shell/user_buttons.h"

namespace shift_jis {
namespace {

// Also in kPictureRuns with a wider picture; for the bitmap font, pictureOf returns its own
// smaller one before it reaches that table.
constexpr std::uint16_t kSelectButton = 0x8471;
// The order matters: for the bitmap font, the index here is the kind that gets drawn.
constexpr std::uint16_t kFaceButtons[] = {0x819B, 0x817E, 0x81A2, 0x81A0};

/// Codes that follow one another, as do their kinds.
struct PictureRun {
  // `picture.kind` belongs to `first`, and each later code adds its distance: in the run from
  // 0x839F with kind 25, 0x83A1 gives 27.
  std::uint16_t first, last;
  Picture picture;
  bool inItemNames = true;
};

// clang-format off
constexpr PictureRun kPictureRuns[] = {
    {0x83D6, 0x83D6, {18, 16, 16, 0, 18}},
    {0x83CC, 0x83CC, {19, 16, 16, 0, 18}},
    {0x8156, 0x8156, {20, 16, 16, 0, 18}},
    {0x8444, 0x8444, {21, 16, 16, 0, 18, 11}},
    {0x8477, 0x8477, {22, 16, 16, 0, 18, 11}},
    {0x8760, 0x8761, {23, 16, 16, -1, 18}, false},
    {0x83C3, 0x83C3, {11, 48, 20, -1, 50}},
    {0x8153, 0x8153, {16, 48, 20, -1, 50}},
    {kSelectButton, kSelectButton, {15, 50, 12, -1, 50}},
    {0x83C5, 0x83C5, {12, 30, 20, -1, 32}},
    {0x83CE, 0x83CE, {13, 30, 20, -1, 32}},
    {0x845E, 0x845E, {14, 30, 20, -1, 32}},
    {0x83AC, 0x83AC, {17, 30, 20, -1, 32}},
    {0x839F, 0x83A7, {25, 15, 13, 1, 15}},
    {0x8762, 0x8768, {25, 15, 13, 0, 15}, false}};

// The full-width forms of the signs all start with 0x81; these are their second bytes.
constexpr std::string_view kSigns =
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\xA1\xA2\xA3\xA4\xA5";
// Paired with kSigns by position: '!' is first in both, so it becomes 0x8149. The assertion below
// catches a sign added to one string alone, but not a wrong order.
constexpr std::string_view kSignForms =
    "\x49\x68\x94\x90\x93\x95\x66\x69\x6A\x96\x7B\x43\x7C\x44\x5E\x46\x47\x83\x81\x84\x48\x97"
    "\x6D\x8F\x6E\x4F\x51\x4D\x6F\x62\x70\x60\x42\x75\x76\x41\x45";
static_assert(kSigns.size() == kSignForms.size());

// Narrow runs have to stand before the wide ones that contain them: 0x8250 is 8 wide because its
// run comes before 0x824F to 0x8258, which gives 10.
struct WidthRun {
  std::uint16_t first, last;
  int width;
};

/// The first run that holds a code decides.
constexpr WidthRun kWidthRuns[] = {
    // Places without a character.
    {0x817F, 0x817F, 2}, {0x81C0, 0x81C7, 2}, {0x81CF, 0x81CF, 2}, {0x8259, 0x825F, 2},
    {0x827A, 0x8280, 2}, {0x8397, 0x839E, 2}, {0x83B7, 0x83BE, 2}, {0x83D7, 0x83DF, 2},
    {0x8461, 0x846F, 2}, {0x847F, 0x847F, 2}, {0x8492, 0x849E, 2}, {0x875E, 0x875E, 2},
    // Punctuation and signs.
    {0x8140, 0x8140, 5}, {0x8141, 0x8142, 12}, {0x8143, 0x8144, 5}, {0x8146, 0x8147, 5},
    {0x8148, 0x8148, 11}, {0x8149, 0x8149, 6}, {0x815B, 0x815C, 24}, {0x8162, 0x8162, 8},
    {0x8163, 0x8163, 24}, {0x8165, 0x8166, 5}, {0x8167, 0x8168, 7}, {0x8169, 0x816A, 6},
    {0x8175, 0x8176, 6}, {0x817B, 0x817C, 12}, {0x817E, 0x817E, 17}, {0x8180, 0x8180, 16},
    {0x8181, 0x8181, 15}, {0x8196, 0x8196, 10}, {0x819B, 0x819B, 17}, {0x81A0, 0x81A0, 17},
    {0x81A2, 0x81A2, 17}, {0x81AA, 0x81AB, 13}, {0x81F4, 0x81F4, 17},
    // Digits, Greek and Cyrillic.
    {0x8250, 0x8250, 8}, {0x824F, 0x8258, 10},
    {0x839F, 0x83B6, 24}, {0x8440, 0x8460, 24}, {0x8470, 0x8491, 28},
    // Circled numbers and units.
    {0x8740, 0x8753, 16}, {0x875F, 0x875F, 16}, {0x8762, 0x8768, 26}, {0x8769, 0x8769, 34},
    {0x876A, 0x876A, 44},
    // All else that the table covers.
    {0x8140, 0x81AB, 14}, {0x81C0, 0x81CF, 14}, {0x81F2, 0x81F4, 14}, {0x8390, 0x83DF, 14},
    {0x8440, 0x84A8, 14}, {0x8740, 0x876A, 14}, {0x8793, 0x8793, 14}};

constexpr std::uint16_t kZero = 0x824F, kCapitalA = 0x8260, kSmallA = 0x8281;
constexpr int kLetters = 26;
// Indexed by distance from the full-width A or a: 0x8268 is entry 8, so 4 wide.
constexpr std::int8_t kCapitalWidths[kLetters] = {
    11, 10, 11, 11, 9, 9, 11, 10, 4, 10, 10, 9, 12, 10, 11, 10, 11, 11, 10, 10, 11, 11, 12, 10, 10, 10};
constexpr std::int8_t kSmallWidths[kLetters] = {
    9, 9, 9, 9, 9, 7, 9, 9, 4, 5, 7, 4, 12, 8, 9, 9, 9, 7, 8, 6, 9, 9, 11, 8, 8, 8};
// clang-format on

std::uint16_t fullWidthForm(int byte) {
  // '7' becomes 0x824F + 7 = 0x8256.
  if (isAsciiDigit(byte)) return kZero + (byte - '0');
  if (isAsciiLetter(byte)) return byte < 'a' ? kCapitalA + (byte - 'A') : kSmallA + (byte - 'a');
  const std::size_t sign = kSigns.find(static_cast<char>(byte));
  // Control characters and other bytes without a form become a blank, which has no ink but still
  // moves the pen.
  if (sign == kSigns.npos) return kIdeographicSpace;
  // Without the cast, a form from 0x80 up could be sign-extended and overwrite the first byte.
  return 0x8100 | static_cast<unsigned char>(kSignForms[sign]);
}

std::optional<Picture> pictureOf(std::uint16_t pair, Pictures pictures) {
  if (pictures == Pictures::kNone) return {};
  const bool ofBitmapFont = pictures == Pictures::kOfBitmapFont;
  // Two single-byte letters and digits can form a picture too, which is why takeCharacter calls
  // this before it looks for single bytes.
  if (pair == ('L' << 8 | '1') || pair == ('R' << 8 | '1')) {
    return Picture{button_kind::kConfirm, 20, 14, 0, 20};
  }
  if (ofBitmapFont && pair == kSelectButton) return Picture{button_kind::kSelect, 14, 14, 0, 14};
  for (int button = 0; button < 4; ++button) {
    if (pair != kFaceButtons[button]) continue;
    const int kind = ofBitmapFont ? button : convert_UserButtonIcon(0);
    // A negative kind finds no run below either, so the character is drawn as its own glyph.
    if (kind >= 0) return Picture{kind, 14, 14, 0, 16};
  }
  for (const PictureRun& run : kPictureRuns) {
    if (pair < run.first || pair > run.last) continue;
    // Leaves the loop without a picture, so in item names these codes are read as glyphs.
    if (pictures == Pictures::kOfItemNames && !run.inItemNames) break;
    Picture picture = run.picture;
    picture.kind += pair - run.first;
    return picture;
  }
  return {};
}

}  // namespace

// A negative drop raises the picture. Colour and level are the picture's own, not those of the
// text around it.
void Picture::draw(int x, int y, int depth) const {
  draw_btn(x, y + drop, depth, width, height, COLOR_WHITE, kind, level);
}

bool Character::hasInk() const {
  return kind == kGlyph && code != kIdeographicSpace && !VelFont_isSpace(lookupCode());
}

Character takeCharacter(const char*& text, Pictures pictures) {
  const int first = static_cast<unsigned char>(text[0]);
  // The end leaves `text` where it is, so another call gives the end again. The check also makes
  // reading text[1] valid, which is at worst the terminator.
  if (first == 0) return {};
  const int second = static_cast<unsigned char>(text[1]);
  const auto pair = static_cast<std::uint16_t>(first << 8 | second);
  if (const auto picture = pictureOf(pair, pictures)) {
    // No picture code has a zero second byte, so this cannot step over the terminator.
    text += 2;
    return {.kind = Character::kPicture, .picture = *picture};
  }
  if (first < 0x80 || (first >= 0xA0 && first <= 0xA5)) {
    ++text;
    return {first == ' ' ? Character::kSpace : Character::kGlyph, fullWidthForm(first), first};
  }
  if (second == 0) return {};
  text += 2;
  return {Character::kGlyph, pair};
}

int advance(int x, const Character& character, float scale, int language, int japaneseWidth) {
  if (character.kind == Character::kPicture) return x + character.picture.advance;
  const bool isSpace = character.kind == Character::kSpace;
  int width = isSpace ? 3 : englishWidth(character.code);
  if (language == kLanguageJapanese) width = isSpace ? 15 : japaneseWidth;
  return x + static_cast<int>(static_cast<float>(width) * scale);
}

// In Japanese, a letter written as a single byte takes 7 and its two-byte form 15, as `ascii` is 0
// for a pair. The rule takes 14, the glyph size, so that a row of them joins up; the English table
// gives it 14 as well.
int advanceInLine(int x, const Character& character, float scale) {
  int japaneseWidth = isAsciiLetter(character.ascii) ? 7 : 15;
  if (character.code == kRule) japaneseWidth = 14;
  return advance(x, character, scale, textLanguage(), japaneseWidth);
}

int englishWidth(std::uint16_t code) {
  if (code >= kCapitalA && code < kCapitalA + kLetters) return kCapitalWidths[code - kCapitalA];
  if (code >= kSmallA && code < kSmallA + kLetters) return kSmallWidths[code - kSmallA];
  for (const WidthRun& run : kWidthRuns) {
    if (code >= run.first && code <= run.last) return run.width;
  }
  // Codes in no run, such as 0x82A0.
  return 5;
}

}  // namespace shift_jis
