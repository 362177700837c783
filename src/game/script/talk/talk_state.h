// What the talk and text windows remember from frame to frame. It all lies in the SCRIPT record.
#pragma once

#include <cstdint>

#include "game/units/objects/anim_object.h"
#include "records/formats/script/script.h"

inline constexpr int kTextWindows = 4;
enum TextWindowRole { kChoiceWindow, kTalkWindow, kScrollWindow };

/// SCRIPT::windowY when the talk window is in place, and when it has slid off the screen.
inline constexpr int kWindowYShown = 150;
inline constexpr int kWindowYHidden = 224;

struct TextWindow {
  static constexpr int kLines = 224;
  static constexpr int kLineSize = 256;
  static constexpr int kFullyOpen = 16;

  std::int16_t openStep;
  /// 0 is closed. The talk window opens up to kFullyOpen; the scroll window counts quarter units.
  std::int16_t openState;
  std::int16_t column;  ///< Bytes in the current line; for a choice, the width of its texts.
  std::int16_t line;    ///< The talk window's current line; for the others, how many they hold.
  std::int16_t linesRevealed;
  std::int16_t scrollStep;
  std::int16_t baseY;
  std::int16_t newPage;   ///< The next character starts a page.
  std::int16_t keyDelay;  ///< Frames since a key was accepted.
  char lines[kLines][kLineSize];
};

enum PortraitSide { kCentreSide, kLeftSide, kRightSide };
inline constexpr int kPortraitSides = 3;
inline constexpr int kBustUpSlots = 5;
inline constexpr int kSlideLength = 360;

struct Portrait {
  std::int16_t slot = -1;   ///< Of BUtx; -1 for none.
  std::int16_t hidden = 0;  ///< It is on its way out.
  std::int16_t timer = 0;   ///< Runs down from kSlideLength.
  std::int16_t speed = 0;
  std::int16_t slide = 0;
  std::int16_t attributes = 0;
  std::int16_t xOffset = 0;  ///< From the picture's edge to the middle of the figure.
  std::int16_t scale = 0;
  std::int8_t columnShift = 0;  ///< Its sign moves the centre portrait off the middle.
};

enum class TalkMode : std::uint8_t { kWriting, kPageWait, kCloseWait, kChoice, kTimedWait };

/// The animations around the talk window.
enum WindowActor { kFrameActor, kSlideActor, kTrimActor, kPlateActor };
inline constexpr int kWindowActors = 4;

/// The small face in the talk window, as one skin draws it.
struct TalkFace {
  int index = -1;  ///< Into WFtx in the classic skin, a face id in the new; -1 shows none.
  int palette = 0;
};

struct TalkState {
  // The request that opened it.
  int id;
  int key2;
  int key3;
  int slot;
  unsigned serial;  ///< Changes whenever a talk opens.

  ByteSpan text;  ///< What is left, up to the end of the file.
  TalkMode mode;
  std::uint8_t windowStyle;
  bool inLine;  ///< The text stands among a line's characters, not at a control code.
  bool textWritten;
  bool slowToggle;
  std::int16_t blink;
  std::int16_t waitFrames;
  std::int16_t waitKeepsWindow;
  std::uint8_t voiceChannel;
  int skipTarget;

  /// By skin, classic first. Both are looked up at once, so that the face survives a change of
  /// skin while the talk is open.
  TalkFace faces[2];
  std::int16_t plate;
  std::int16_t plateColumn;
  Portrait portraits[kPortraitSides];
  std::int16_t bustUps[kBustUpSlots];  ///< The picture in each slot.
  AO actors[kWindowActors];

  std::int16_t selection;
  std::int16_t optionCount;
  ByteSpan branches[talkfile::kMaxOptions];

  /// The band behind a line of the scroll window.
  std::int16_t bandY;
  std::int16_t bandHeight;

  // What the placeholders stand for.
  char name1[32];
  char name2[64];
  char name3[64];
  char name4[64];
  char number[16];
};
