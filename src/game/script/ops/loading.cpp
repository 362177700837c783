// Loading what a scene needs, and waiting for it: animation banks, pictures, a chapter's files.
#include "game/rules/campaign/campaign.h"
#include "game/script/numbered_name.h"
#include "game/script/ops/handlers.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/town/stage_gate.h"
#include "game/units/map_unit.h"
#include "library/anim/bank.h"
#include "library/pack/lzss_pack.h"
#include "library/pack/streaming_banks.h"
#include "shell/draw/background.h"
#include "shell/game_config.h"
#include "ui/anime_number.h"

namespace {

constexpr char kCompressedBankName[] = "anm%04d.lzs";
/// The one animation that has no short form.
constexpr int kAlwaysFullAnimation = 231;
// Class animations are numbered base + variant + 1, so for a base that ends in 0 the cut-in ends
// in 3. loadAnimation recognises it by that digit.
constexpr int kCutInVariant = 2;
constexpr int kLastClassAnimation = 3000;
constexpr int kFirstExtraCutIn = 10'000;

constexpr int kAreaPicture = 10'000;
constexpr int kOtherGatePictureOffset = 500;
constexpr int kNoBackground = 255;
constexpr int kWaitOnlyOffset = 100;

/// The background of each area.
constexpr std::int16_t mapbgno[70] = {
    113, 122, 131, 141, 151, 162, 0,   181, 191, 201, 211, 221, 222, 301, 309, 311, 313,
    251, 0,   304, 304, 304, 304, 304, 304, 304, 304, 304, 304, 304, 304, 901, 112, 0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   252, 251};

enum class Length { kFull, kShort };

bool isTable(int table) { return table < Anm::kBankTableCount; }

// Banks past the streaming ones are never waited for, so the script cannot hang on a number that
// has no stream.
Flow waitForBank(int bank) {
  return waitWhile(bank < kStreamingBanks && !VolatileMem_IsIdle(bank));
}

// Only starts the load; a script has to use waitAnimation before it relies on the table. Animation
// 42 is read from anm0042.lzs.
void streamBank(int table, int animation) {
  VolatileMem_LoadAnimeLZS(table + kAnimationBankOffset, table,
                           NumberedName(kCompressedBankName, animation));
}

/// False when the full form must be loaded instead.
bool streamShortBank(Length length, int table, int animation) {
  if (length != Length::kShort || animation == kAlwaysFullAnimation) return false;
  VolatileMem_LoadShortAnimeLZS(table + kAnimationBankOffset, table,
                                NumberedName(kCompressedBankName, animation));
  return true;
}

void bindCutIn(int table, int animation) {
  const NumberedName name(kCompressedBankName, animation);
  const auto slot = static_cast<unsigned>(table);
  // The table drops its bank before the pack is asked for a file in the same slot, so it does not
  // hold on to the slot's earlier contents.
  g_AnmAdmTbl[table].mRelease();
  const void* bank = gCutinLzsPack.GetFile(slot, name);
  // The size belongs to whatever the slot holds, so it is asked for after GetFile.
  g_AnmAdmTbl[table].mSetAnimeFile(bank, gCutinLzsPack.GetFileSize(slot), name);
}

int inSkin(int animation, int colour) {
  return isNewSkin() ? CHECK_ANIME::ConvertAnimeNo(animation, colour) : animation;
}

template <Length length>
Flow loadAnimation(Instruction& op) {
  const int table = op["table"];
  const int animation = op["animation"];
  if (!isTable(table) || streamShortBank(length, table, animation)) return Flow::kContinue;
  // 123 ends in 3 and is bound from the cut-in pack in the current skin, while 124 is streamed.
  // 10005 is bound without conversion, and 3003 lies between the two ranges and is streamed.
  if (animation <= kLastClassAnimation && animation % 10 == kCutInVariant + 1) {
    bindCutIn(table, inSkin(animation, CHECK_ANIME::getAnimeCol()));
  } else if (animation >= kFirstExtraCutIn) {
    bindCutIn(table, animation);
  } else {
    streamBank(table, animation);
  }
  return Flow::kContinue;
}

template <Length length>
Flow loadUnitAnimation(Instruction& op) {
  const int table = op["table"];
  const int variant = op["variant"];
  const CHARACTER* unit = op.unit();
  if (!isTable(table) || !unit || !unit->status) return Flow::kContinue;
  const STATUS& status = *unit->status;
  // A unit in monster form uses that form's animations; 0 means it has none.
  const int base = status.monsterForm ? status.monsterForm : status.anime;
  // Variant 0 loads base + 1 and variant 8 loads base + 9. From 9 up it is the base itself.
  const int animation = variant <= kLastVariant ? base + variant + 1 : base;
  // Tried before the cut-in test, so a short load of the cut-in variant streams its short form
  // instead of binding from the pack.
  if (streamShortBank(length, table, animation)) return Flow::kContinue;
  if (variant == kCutInVariant) {
    // The colour is the unit's own palette, whereas loadAnimation has no unit and takes the
    // current animation colour.
    bindCutIn(table, inSkin(animation, status.palette));
  } else {
    streamBank(table, animation);
  }
  return Flow::kContinue;
}

Flow loadAnimationNow(Instruction& op) {
  const int table = op["table"];
  // Other tables are ignored. The wait below holds up the whole call until the bank is in, so no
  // waitAnimation is needed afterwards.
  if (table != 1 && table != 2) return Flow::kContinue;
  const int bank = table + kAnimationBankOffset;
  VolatileMem_LoadAnime(bank, table, NumberedName("anm%04d.dat", op["animation"]));
  VolatileMem_Wait(bank);
  return Flow::kContinue;
}

Flow releaseAnimation(Instruction& op) {
  const int table = op["table"];
  if (!isTable(table)) return Flow::kContinue;
  // The table lets go first because its bank may lie in either store released below: streamed
  // memory or the cut-in pack.
  g_AnmAdmTbl[table].mRelease();
  VolatileMem_ReleaseBank(table + kAnimationBankOffset);
  gCutinLzsPack.ReleaseFile(static_cast<unsigned>(table));
  return Flow::kContinue;
}

Flow waitAnimation(Instruction& op) { return waitForBank(op["table"] + kAnimationBankOffset); }

Flow waitBustUp(Instruction& op) { return waitForBank(op["slot"] + kFirstBustUpBank); }

int pictureOfChosenArea() {
  const int area = comd.chosenArea;
  // An area outside the table gives 0, as do the entries past the listed values. Area 0 gives 113,
  // or 613 when Dungeon_gettype() is not 0.
  const int picture = area >= 0 && area < std::ssize(mapbgno) ? mapbgno[area] : 0;
  return Dungeon_gettype() ? picture + kOtherGatePictureOffset : picture;
}

Flow loadBackground(Instruction& op) {
  const int slot = op["slot"];
  const int picture = op["picture"] == kAreaPicture ? pictureOfChosenArea() : op["picture"];
  // Picture 0 stands for none, and a slot that already has the picture is not loaded again.
  if (slot < kScriptBackgrounds && picture != 0 && bg2don[slot] != picture) {
    // Noted when the load begins, not when it ends, so showBackground still has to check that the
    // slot's bank is idle.
    bg2don[slot] = picture;
    VolatileMem_LoadBG(slot, &bg2d[slot], NumberedName("bg%03d.txp", picture));
  }
  return Flow::kContinue;
}

Flow showBackground(Instruction& op) {
  const int slot = op["slot"];
  // Must be tested before the wait-only range, which 255 would also fall into.
  if (slot == kNoBackground) {
    BGno = -1;
  } else if (slot >= kWaitOnlyOffset) {
    // Slot 101 waits for bank 1 and leaves the background on show unchanged.
    return waitForBank(slot - kWaitOnlyOffset);
  } else if (slot < kScriptBackgrounds) {
    // The operation is run again until the load is done, so BGno never names a picture that is
    // still coming in.
    if (!VolatileMem_IsIdle(slot)) return Flow::kRepeat;
    BGno = slot;
  }
  return Flow::kContinue;
}

Flow loadNamePlates(Instruction&) {
  DemoMem_Set();
  return Flow::kContinue;
}

// Drives the loader itself and does not return until all banks are idle. Releasing earlier could
// free memory that a load is still filling.
Flow releasePictures(Instruction&) {
  while (!VolatileMem_IsIdleAll()) VolatileMem_Main();
  DemoMem_Release();
  return Flow::kContinue;
}

Flow loadChapter(Instruction& op) {
  script.loadChapter(op["chapter"]);
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"load_animation", loadAnimation<Length::kFull>},
    {"load_short_animation", loadAnimation<Length::kShort>},
    {"load_unit_animation", loadUnitAnimation<Length::kFull>},
    {"load_short_unit_animation", loadUnitAnimation<Length::kShort>},
    {"load_animation_now", loadAnimationNow},
    {"release_animation", releaseAnimation},
    {"wait_animation", waitAnimation},
    {"wait_short_animation", waitAnimation},
    {"wait_bust_up", waitBustUp},
    {"load_background", loadBackground},
    {"show_background", showBackground},
    {"load_name_plates", loadNamePlates},
    {"release_pictures", releasePictures},
    {"load_chapter", loadChapter},
};

}  // namespace

Handlers loadingHandlers() { return kHandlers; }
