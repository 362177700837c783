// The characters that stand for pictures, and the pictures of keys and pad buttons.
#include <algorithm>
#include <iterator>

#include "platform/input/key_config.h"
#include "shell/draw/skin_draw.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/character_code.h"
#include "shell/text/draw_text.h"
#include "shell/text/new_skin_text.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace NEW_FONT {
namespace {

using namespace sprite;

// A character that shows whatever key or pad button is bound to an action, so its picture changes
// with the configuration.
struct ButtonCharacter {
  std::uint32_t code;
  eBTN_TYPE kind;
};

constexpr ButtonCharacter kButtonCharacters[] = {
    {codeOf("○"), kBtnConfirm},  {codeOf("×"), kBtnCancel}, {codeOf("□"), kBtnSquare},
    {codeOf("△"), kBtnTriangle}, {codeOf("ъ"), kBtnL},      {codeOf("э"), kBtnR},
    {codeOf("σ"), kBtnUp},       {codeOf("ο"), kBtnRight},  {codeOf("τ"), kBtnDown},
    {codeOf("υ"), kBtnLeft},     {codeOf("б"), kBtnSelect}};

// The box of a picture and the pen's step past it. A drop is added to y, so a negative one raises
// the picture: kBanner steps 32 and is drawn 30 wide from y - 1, 16 high in the new skin and 20 in
// the classic one.
struct Shape {
  int advance, width;
  int newHeight, newDrop;
  int classicHeight, classicDrop;
};

constexpr Shape kSquare{18, 16, 16, 0, 16, 0};
// Differs from kSquare in the classic skin alone, where it sits one unit higher.
constexpr Shape kRaisedSquare{18, 16, 16, 0, 16, -1};
constexpr Shape kSmall{15, 15, 13, 1, 13, 1};
constexpr Shape kBanner{32, 30, 16, -1, 20, -1};
constexpr Shape kWideBanner{50, 48, 16, -1, 20, -1};

// A character with a fixed picture, given once for each skin: `sprite` goes to
// NEW_UI::draw_Texture and `classicKind` to the global draw_btn. Two characters may share a
// picture, as Ж and ж do.
struct Picture {
  std::uint32_t code;
  Shape shape;
  int sprite;
  int classicKind;
};

// clang-format off
constexpr Picture kPictures[] = {
    {codeOf("ω"), kSquare, kIconFire, 18},
    {codeOf("ξ"), kSquare, kIconWind, 19},
    {codeOf("〃"), kSquare, kIconIce, 20},
    {codeOf("Д"), kSquare, kIconStar, 21},
    {codeOf("Ж"), kSquare, kIconHeal, 22},  {codeOf("ж"), kSquare, kIconHeal, 22},
    {codeOf("㌔"), kRaisedSquare, kIconSupplies, 23},
    {codeOf("㌢"), kRaisedSquare, kIconSpecial, 24},
    {codeOf("Α"), kSmall, kIconFist, 25},   {codeOf("㍍"), kSmall, kIconFist, 25},
    {codeOf("Β"), kSmall, kIconSword, 26},  {codeOf("㌘"), kSmall, kIconSword, 26},
    {codeOf("Γ"), kSmall, kIconSpear, 27},  {codeOf("㌧"), kSmall, kIconSpear, 27},
    {codeOf("Δ"), kSmall, kIconBow, 28},    {codeOf("㌃"), kSmall, kIconBow, 28},
    {codeOf("Ε"), kSmall, kIconGun, 29},    {codeOf("㌶"), kSmall, kIconGun, 29},
    {codeOf("Ζ"), kSmall, kIconAxe, 30},    {codeOf("㍑"), kSmall, kIconAxe, 30},
    {codeOf("Η"), kSmall, kIconStaff, 31},  {codeOf("㍗"), kSmall, kIconStaff, 31},
    {codeOf("Θ"), kSmall, kIconMonsterWeapon, 32},
    {codeOf("Ι"), kSmall, kIconAccessory, 33},
    {codeOf("Ξ"), kBanner, kBanner4, 17},
    {codeOf("η"), kBanner, kBanner3, 12},
    {codeOf("π"), kBanner, kBanner1, 13},
    {codeOf("Э"), kBanner, kBanner2, 14},
    {codeOf("ε"), kWideBanner, kBannerWide2, 11},
    {codeOf("ヾ"), kWideBanner, kBannerWide1, 16}};
// clang-format on

/// The slot of CKeyConfig for each eBTN_TYPE.
constexpr int kBindingSlot[] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};

/// The keys whose sprites follow one another.
struct KeyRun {
  // The first key of the run and its sprite; the others are found by their offset, so {'1',
  // kKeyDigit1, 9} gives '5' the sprite kKeyDigit1 + 4. '0' needs a run of its own, because its
  // code comes before '1' while its sprite comes after that of '9'.
  int key, sprite;
  int count = 1;
};

// clang-format off
constexpr KeyRun kKeyRuns[] = {
    {GLFW_KEY_ESCAPE, kKeyEscape}, {GLFW_KEY_F1, kKeyF1, 12},
    {'1', kKeyDigit1, 9}, {'0', kKeyDigit1 + 9},
    {'[', kKeyLeftBracket}, {'-', kKeyMinus}, {';', kKeySemicolon}, {']', kKeyRightBracket},
    {'\\', kKeyBackslash}, {'|', kKeyBar}, {'\'', kKeyApostrophe}, {'"', kKeyQuote},
    {',', kKeyComma}, {'>', kKeyGreater}, {'?', kKeyQuestion}, {'=', kKeyEqual},
    {GLFW_KEY_LEFT, kKeyLeft}, {GLFW_KEY_UP, kKeyUp},
    {GLFW_KEY_RIGHT, kKeyRight}, {GLFW_KEY_DOWN, kKeyDown},
    {'*', kKeyAsterisk}, {'/', kKeySlash}, {'+', kKeyPlus}, {'.', kKeyPeriod}, {' ', kKeySpace},
    {GLFW_KEY_PRINT_SCREEN, kKeyPrintScreen}, {GLFW_KEY_SCROLL_LOCK, kKeyScrollLock},
    {GLFW_KEY_PAUSE, kKeyPause}, {GLFW_KEY_BACKSPACE, kKeyBackspace}, {GLFW_KEY_TAB, kKeyTab},
    {GLFW_KEY_CAPS_LOCK, kKeyCapsLock}, {GLFW_KEY_LEFT_SHIFT, kKeyShift},
    {GLFW_KEY_LEFT_CONTROL, kKeyControl}, {GLFW_KEY_LEFT_ALT, kKeyAlt},
    {GLFW_KEY_KP_ENTER, kKeyEnter}, {GLFW_KEY_INSERT, kKeyInsert}, {GLFW_KEY_HOME, kKeyHome},
    {GLFW_KEY_PAGE_UP, kKeyPageUp}, {GLFW_KEY_DELETE, kKeyDelete}, {GLFW_KEY_END, kKeyEnd},
    {GLFW_KEY_PAGE_DOWN, kKeyPageDown}, {GLFW_KEY_NUM_LOCK, kKeyNumLock},
    {GLFW_KEY_KP_1, kKeypad1, 9}, {GLFW_KEY_KP_0, kKeypad1 + 9},
    {0xFFFF, kKeyUnbound}};
// clang-format on

constexpr std::string_view kLetterKeys = "QWERTYUIOPASDFGHJKLZXCVBNM";

// By pad_input::Code.
constexpr int kXboxButtons[] = {
    kPadA,    kPadA + 1, kPadA + 2,     kPadA + 3,      kPadLeftShoulder, kPadRightShoulder,
    kPadBack, kPadStart, kPadLeftStick, kPadRightStick, kPadLeftTrigger,  kPadRightTrigger};
// In the order of the codes from pad_input::kUp to pad_input::kLeft, since a code's distance from
// kUp is the index here.
constexpr int kPadDirections[] = {kPadUp, kPadRight, kPadDown, kPadLeft};
constexpr int kNumberedButtons = 16;

void drawGlyph(int id, int x, int y, int depth, int w, int h, const int* colour, int level) {
  if (id != kNoGlyph) NEW_UI::draw_Texture(id, x, y, depth, w, h, colour, level);
}

void drawPicture(const Picture& picture, int x, int y, int depth, int level) {
  const Shape& shape = picture.shape;
  // The classic branch names the global draw_btn in full, because the one in this namespace takes
  // an eBTN_TYPE and looks up its binding.
  if (isNewSkin()) {
    NEW_UI::draw_Texture(picture.sprite, x, y + shape.newDrop, depth, shape.width, shape.newHeight,
                         COL_W, level);
  } else {
    ::draw_btn(x, y + shape.classicDrop, depth, shape.width, shape.classicHeight, COL_W,
               picture.classicKind, level);
  }
}

// `kind` is unsigned, so a negative value turns into a large one and fails the same comparison.
// The singleton is tested here as well, and the lookups below use it only after this has passed.
bool hasBinding(unsigned kind) { return kind < std::size(kBindingSlot) && CKeyConfig::s_singleton; }

}  // namespace

// With `raw` the code is a key itself and no configuration is needed. Otherwise it is an
// eBTN_TYPE, which kBindingSlot turns into the slot to ask for.
int getKeyBtnTexNo(unsigned short code, bool raw) {
  if (!raw && !hasBinding(code)) return kNoGlyph;
  const int key = raw ? code : CKeyConfig::s_singleton->getKeyConfig(kBindingSlot[code]);
  // The letter sprites follow the rows of the keyboard, not the alphabet: 'A' is found at 10 in
  // kLetterKeys and gives kKeyQ + 10.
  if (key >= 'A' && key <= 'Z') {
    return kKeyQ + static_cast<int>(kLetterKeys.find(static_cast<char>(key)));
  }
  for (const KeyRun& run : kKeyRuns) {
    if (key >= run.key && key < run.key + run.count) return run.sprite + key - run.key;
  }
  return kNoGlyph;
}

int getPadBtnTexNo(unsigned char code, bool xbox, bool raw) {
  if (!raw && !hasBinding(code)) return kNoGlyph;
  const unsigned char input =
      raw ? code : CKeyConfig::s_singleton->getPadConfig(kBindingSlot[code]);
  // kXboxButtons covers the inputs 0 to 11. With `xbox` set, 12 to 15 still fall through to the
  // numbered buttons, 12 giving kPadButton1 + 12, and only inputs from 16 up reach the test for
  // directions.
  if (xbox && input < std::size(kXboxButtons)) return kXboxButtons[input];
  if (input < kNumberedButtons) return kPadButton1 + input;
  const bool isDirection = input >= pad_input::kUp && input <= pad_input::kLeft;
  return isDirection ? kPadDirections[input - pad_input::kUp] : kNoGlyph;
}

void draw_btn(int x, int y, int depth, int w, int h, const int* colour, eBTN_TYPE kind, int level) {
  if (!hasBinding(kind)) return;
  // A connected pad takes precedence over the keyboard, whichever was used last.
  const int id =
      PAD::isConnectGamePad() ? getPadBtnTexNo(kind, true, false) : getKeyBtnTexNo(kind, false);
  drawGlyph(id, x, y, depth, w, h, colour, level);
}

void draw_Convert_btn(int x, int y, int depth, int w, int h, const int* colour, int classicKind,
                      int level) {
  using namespace button_kind;
  // button_kind::kSquare is written in full because a Shape above has the same name. A classic
  // kind that is not listed draws nothing.
  constexpr std::pair<int, eBTN_TYPE> kKinds[] = {
      {kConfirm, kBtnConfirm},   {kCancel, kBtnCancel},
      {kTriangle, kBtnTriangle}, {button_kind::kSquare, kBtnSquare},
      {kRightShoulder, kBtnR},   {kLeftShoulder, kBtnL},
      {kSelect, kBtnSelect},     {kStart, kBtnStart},
      {kLeft, kBtnLeft},         {kRight, kBtnRight}};
  for (const auto& [classic, kind] : kKinds) {
    if (classic == classicKind) draw_btn(x, y, depth, w, h, colour, kind, level);
  }
}

void draw_ConfigBtn(int x, int y, int depth, int w, int h, const int* colour, unsigned short code,
                    eKindDispButton kind, int level) {
  if (kind == kDispKey) {
    drawGlyph(getKeyBtnTexNo(code, true), x, y, depth, w, h, colour, level);
  } else if (kind == kDispPad || kind == kDispXboxPad) {
    drawGlyph(getPadBtnTexNo(code, true, true), x, y, depth, w, h, colour, level);
  }
}

// Returns the pen's step, or 0 when the code stands for no picture. Measuring goes through the
// same lookups as drawing, so both give the same width. The scales have no effect: ω steps 18 at
// any scale.
int draw_convert_mj(int x, int y, int depth, float /*scaleX*/, float /*scaleY*/, int level,
                    std::uint32_t code, bool measureOnly) {
  if (code < asciiCode(0x80)) return 0;
  const auto* button = std::ranges::find(kButtonCharacters, code, &ButtonCharacter::code);
  if (button != std::end(kButtonCharacters)) {
    if (!measureOnly) draw_btn(x, y, depth, kButtonSize, kButtonSize, COL_W, button->kind, level);
    return kButtonSize;
  }
  const auto* picture = std::ranges::find(kPictures, code, &Picture::code);
  if (picture == std::end(kPictures)) return 0;
  if (!measureOnly) drawPicture(*picture, x, y, depth, level);
  return picture->shape.advance;
}

}  // namespace NEW_FONT
