// Which voices a class uses in battle.
#include <algorithm>

#include "library/sound/tables.h"
#include "records/ids/sounds.h"

namespace {

// Each mask is one bit, 1 shifted left by the kind's number; SndTbl_GetVoiceTable shifts
// silentKinds right by the requested kind to test it, so several kinds can be joined with |.
constexpr int kNoMagic = 1 << voice::kKindMagic;
constexpr int kNoLift = 1 << voice::kKindLift;
constexpr int kNoThrow = 1 << voice::kKindThrow;

// Entries that give two numbers are silent for no kind and use the same set for magic. Only {750,
// 75, kNoThrow, 28} names another magic set: its magic comes from speaker 28, its other kinds from
// set 75.
struct VoiceUser {
  int character;
  int set;
  int silentKinds = 0;
  int magicSet = set;
};

// clang-format off
constexpr VoiceUser g_VoiceSearchTbl[] = {
    {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {80, 8}, {90, 9}, {100, 10}, {110, 11}, {120, 12},
    {220, 22}, {230, 23}, {250, 64}, {260, 26}, {510, 3}, {520, 3}, {530, 3}, {540, 3}, {550, 4},
    {560, 5}, {570, 5}, {580, 7}, {590, 8}, {600, 8}, {610, 8}, {620, 9}, {630, 12}, {710, 26},
    {720, 26}, {730, 26}, {740, 26}, {760, 1110}, {770, 2040}, {840, 20}, {1010, 1010},
    {1020, 1020}, {1030, 1030}, {1040, 1040}, {1050, 1050}, {1060, 1060}, {1070, 1070},
    {1090, 1090}, {1100, 1100}, {1110, 1110}, {1120, 1120}, {1130, 1130}, {1140, 1140},
    {1150, 1150}, {1160, 1160}, {1170, 1170}, {1180, 1180}, {2010, 2010}, {2030, 2030},
    {2040, 2040}, {2050, 2050}, {2060, 2060}, {2070, 2070}, {2090, 2090}, {2120, 2120},
    {2130, 2130}, {2140, 2140}, {2150, 2150}, {2160, 2160}, {2170, 2170}, {2180, 2180},
    {2190, 2190}, {2200, 2200}, {2210, 2210}, {2801, 2801, kNoMagic | kNoLift | kNoThrow},
    {2240, 26}, {640, 64}, {650, 65, kNoMagic | kNoThrow}, {660, 66, kNoMagic | kNoThrow},
    {670, 67, kNoMagic | kNoThrow}, {680, 68, kNoMagic | kNoThrow}, {60, 6, kNoMagic}, {70, 7},
    {130, 13, kNoMagic | kNoThrow}, {140, 14, kNoMagic | kNoThrow}, {200, 20}, {210, 21},
    {270, 27}, {280, 28}, {420, 21}, {500, 50, kNoMagic | kNoThrow},
    {690, 69, kNoMagic | kNoThrow}, {700, 70, kNoMagic | kNoThrow}, {750, 75, kNoThrow, 28},
    {290, 290}, {300, 300}, {310, 310}, {320, 320}, {330, 330}, {340, 340}, {350, 350}, {360, 360},
    {370, 370}, {380, 380}, {390, 390}, {400, 400}, {410, 410}, {850, 850}, {860, 860},
    {1190, 1190}, {1200, 1200}, {2220, 2220}, {2230, 2230}, {3020, 3020}, {3022, 1010},
    {3023, 3023}, {3024, 3024}, {3025, 2180}, {3026, 2130}, {3034, 1070},
};
// clang-format on

constexpr int kSpeakers = 74;
// Numbers from here up are rounded down to a multiple of ten before the search; lower ones must
// match an entry exactly.
constexpr int kFirstGenericClass = 1010;
constexpr int kFirstMonsterSet = 2000;

/// Which of a speaker's six lines serve each kind, ended by 0.
constexpr int kLinesOfKind[voice::kKindCount][6] = {
    {2, 3, 4},    {1, 6},       {1, 2, 3, 4, 6}, {1, 2, 3, 4},
    {1, 2, 3, 4}, {1, 2, 3, 4}, {2, 3},          {1, 2, 3, 4},
};

/// A named character speaks for itself; other people share speakers 30 to 49, monsters 51 to 62.
constexpr int speakerOf(int set) {
  // The tens of the set pick the shared speaker. Set 290 gives 30 + 29 % 20 = 39, and set 2040
  // gives 51 + 204 % 12 = 51. The result never exceeds kSpeakers, so it can index kVoiceLists.
  if (set <= kSpeakers) return set;
  return set < kFirstMonsterSet ? 30 + set / 10 % 20 : 51 + set / 10 % 12;
}

using VoiceList = std::array<std::int16_t, 6>;

/// Speaker 0 has nothing to say.
constexpr auto kVoiceLists = [] {
  // Built at compile time, so the pointers handed out stay valid for the whole run. The largest
  // number, 74 * 100 + 6 = 7406, fits an int16_t.
  std::array<std::array<VoiceList, voice::kKindCount>, kSpeakers + 1> lists{};
  for (int speaker = 0; speaker <= kSpeakers; ++speaker) {
    for (int kind = 0; kind < voice::kKindCount; ++kind) {
      std::ranges::transform(kLinesOfKind[kind], lists[speaker][kind].begin(), [=](int line) {
        return speaker != 0 && line != 0 ? speaker * 100 + line : VelSound::kEndOfVoices;
      });
    }
  }
  return lists;
}();

}  // namespace

// Null means an unknown character or kind. A silent kind gives a list that starts with its end
// mark instead, so callers can tell the two apart.
const std::int16_t* SndTbl_GetVoiceTable(int character, int kind) {
  // The tiers of a family share its set, but each class from 3020 to 3039 is somebody else.
  const bool isIndividual = character >= 3020 && character <= 3039;
  // 1013 looks up 1010, while 3022 keeps its own entry.
  if (character >= kFirstGenericClass && !isIndividual) character -= character % 10;

  // The table is not sorted by character, so the search has to be linear.
  const VoiceUser* user = std::ranges::find(g_VoiceSearchTbl, character, &VoiceUser::character);
  // The range check on kind must come before the shift and the array index below.
  if (user == std::end(g_VoiceSearchTbl) || kind < 0 || kind >= voice::kKindCount) return nullptr;
  const bool silent = user->silentKinds >> kind & 1;
  const int set = kind == voice::kKindMagic ? user->magicSet : user->set;
  return kVoiceLists[silent ? 0 : speakerOf(set)][kind].data();
}
