// The state of the story: the loaded script and talk files, the running events and the open talk.
// Main thread only. Slot 0 holds the resident pair of files and is searched first; slot 1 holds the
// chapter's. Any other slot is ignored. A talk index counts slot 0's records, then slot 1's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/script/talk/talk_state.h"
#include "records/formats/script/script.h"

class VelFs;
struct STATUS;
struct WORK;

inline constexpr int kScriptSlots = 2;
inline constexpr int kResidentSlot = 0;
inline constexpr int kChapterSlot = 1;
inline constexpr int kRunTableSize = 256;
inline constexpr int kStartHistorySize = 64;

struct ScriptFile {
  ByteSpan bytes;                     ///< In the boot data, or in `storage`.
  std::vector<std::uint8_t> storage;  ///< What was loaded from the pack.
  char name[32] = {};                 ///< For the log.
};

struct ScriptSlot : ScriptFile {
  scriptfile::Events events;
  std::vector<std::uint8_t> running;  ///< One byte for each event.
};

struct TalkSlot : ScriptFile {
  talkfile::Talks talks;
};

struct TalkPlace {
  int slot;
  int record;
};

struct SCRIPT {
  static VelFs sPackFile;
  /// 1 when the pack opened.
  static int sOpenScriptPack();
  static void sCloseScriptPack();

  /// Boot, once scripts[0].bytes and talks[0].bytes are bound. Clears every game flag.
  void set();

  /// Read a member of the pack, blocking; setS and setT then make it usable. Whatever runs from the
  /// slot is stopped. A member that is missing, damaged or larger than `size` is logged, gives
  /// false and changes nothing.
  bool loadS(int slot, const char* name, int size);
  bool loadT(int slot, const char* name, int size);
  /// Parse the slot's bytes. A damaged file is logged and counts as empty.
  void setS(int slot);
  void setT(int slot);
  /// Cancel every event, then load and parse the file of that number if the pack has it.
  void resetS(int slot, unsigned char n);
  void resetT(int slot, unsigned char n);
  /// Loads and parses both files of a chapter into its slot.
  void loadChapter(int chapter);
  /// Slot -1 means both.
  void releaseS(int slot);
  void releaseT(int slot);

  /// Null past the end.
  const talkfile::Record* gettalk(int index) const;
  const std::uint8_t* gettalkad(int index) const;
  std::optional<TalkPlace> findTalk(int index) const;
  /// The first talk that fits the keys (0 for any) and the game flags, or -1. While a talk is open
  /// none is found, unless `any` is set.
  int talktst(int id, int key2, int key3, STATUS* st, int any) const;
  int talktst2(int id, int key2, int key3, STATUS* st, int = 0) const;

  /// Opens that talk and runs its first step, which may start events. Returns its index, or -1.
  int talkjobset(int talkId, int key2, int key3, STATUS* st);
  /// One step of the open talk.
  void talkjob();
  /// Once a frame: serves the skip button, steps the talk and draws every window.
  void job();

  /// Set what a talk's placeholders stand for.
  void jdginfo_copy(const char* a, const char* b, const char* c, const char* d);
  void jdginfo_copy2(const char* a, const char* b, int n);
  void nametex_copy(int) {}

  /// Hands autoPad to the handheld's pad record.
  void pad_auto();

  ScriptSlot scripts[kScriptSlots];
  TalkSlot talks[kScriptSlots];

  WORK* runTable[kRunTableSize] = {};
  int startHistory[kStartHistorySize] = {};
  /// How many counted events run. A talk stands still until none does.
  int runningEvents = 0;

  /// 1 from talkjobset until the talk closes.
  int talkOpen = 0;
  TalkState talk{};
  /// How far the talk window has slid down, and by how much it moves each frame.
  int windowY = 0;
  int windowSpeed = 0;
  /// Replaces the palette of a talk's faces; -1 for none.
  int facePaletteOverride = -1;
  TextWindow windows[kTextWindows] = {};

  std::uint8_t autoPad[32] = {};
  /// The player's buttons, copied each frame so that scripts see them while KEYstop is set.
  std::uint64_t padHeld = 0;
  std::uint64_t padTrigger = 0;
  std::uint64_t padRepeat = 0;
  /// What a script presses for the player in the next frame.
  std::uint64_t padInjected = 0;
};

extern SCRIPT script;

/// 1 while a script holds the player's input.
inline int KEYstop;
/// 1 while the player may cut an event's wait short.
inline std::uint8_t Nwait;
/// Where the scroll window's lines start; kCentredText centres each.
inline constexpr int kCentredText = -1;
inline int gs32WindowX = kCentredText;
/// The unit that the open talk is about, or null.
inline STATUS* talk_st;
