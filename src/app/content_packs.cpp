/*
 * Scans the numbered content packs, settles which one is in use and reports what went wrong.
 * gLoadDLPack drives scanPack over all packs; the outcome per pack goes to saeDlFileResult, which
 * the gCheck functions on packs read, and the chosen number goes to ss32UseDlFile, which limits
 * later scans. gLeaveDLData goes through the roster separately and notes units of restricted
 * classes in sabDlSaveError. gDLErrorMessageInit turns both sets of errors into a chain of message
 * boxes, so it belongs after the scan and the roster check.
 */
#include "shell/data/content_packs.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/units/effects/popups.h"
#include "library/pack/pack.h"
#include "platform/log.h"
#include "records/ids/classes.h"
#include "records/ids/stages.h"
#include "shell/data/boot_data.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/content_packs.h"

namespace {

constexpr int kFirstBreakingResult = 4;
constexpr int kRestrictedWeapons[] = {-9150, -9140};

bool isPack(int pack) { return pack >= 0 && pack < kContentPacks; }

// Both ends count, so passing one value twice asks for exactly that result.
bool anyResultBetween(int first, int last) {
  return std::ranges::any_of(saeDlFileResult,
                             [=](int result) { return result >= first && result <= last; });
}

bool openPack(clsVelFsDrm& reader, int pack) { return reader.Init(gDlPackPath(pack).text) != 0; }

/// Notes what it finds, and returns whether the pack may become the one in use.
bool scanPack(int pack) {
  clsVelFsDrm reader;
  const bool opened = openPack(reader, pack);
  // Copied before Finalize, so the outcome does not depend on what closing does to the reader.
  const int result = reader.result;
  reader.Finalize();
  if (!opened && result != kPackMissing) {
    err_printf("The content pack %s is damaged and is not used (result %d).\n",
               gDlPackPath(pack).text, result);
  }

  // gLoadDLPack stores its choice after the loop, so this stays true for every pack of the first
  // scan. Later, packs up to the one in use are judged by their own result, and higher ones are
  // refused.
  const bool firstScan = ss32UseDlFile == kPacksNeverScanned;
  if (firstScan || pack <= ss32UseDlFile) {
    saeDlFileResult[pack] = result;
    if (firstScan && !opened && result != kPackMissing) ++ss32ErrorCount;
    return opened;
  }
  // With pack 2 in use, a pack 3 that opens is recorded as kPackAboveLimit, raises the error count
  // and returns false, so it can't be chosen. If pack 3 is missing, its entry keeps the
  // kPackClosed set before the scan.
  if (result != kPackMissing) {
    saeDlFileResult[pack] = opened ? kPackAboveLimit : result;
    if (opened) sbDLLimitError = true;
    ++ss32ErrorCount;
  }
  return false;
}

/// The pack that brings the unit's class, or -1.
int packOf(const STATUS& unit) {
  const int* found = std::ranges::find(gs32DLIndex, unit.classId);
  // The position in gs32DLIndex is the pack number, so a match in the fourth entry gives 3.
  return found == std::end(gs32DLIndex) ? -1 : static_cast<int>(found - gs32DLIndex);
}

bool noteIfRestricted(const STATUS& unit) {
  const int pack = packOf(unit);
  if (pack < 0 || gCheckDlCharNo(unit.classId)) return false;
  // The flag is per pack but the count is per unit: two restricted units of one pack set one flag
  // and add 2.
  sabDlSaveError[pack] = true;
  ++ss32DlSaveErrorCount;
  return true;
}

bool hasEarnedReturn(const STATUS& unit) {
  const int pack = packOf(unit);
  // Guest stages are numbered in pack order, so pack 2 asks for kGuestFirst + 2. A unit of no pack
  // skips the lookup, and the range test below comes before the row is used as an index.
  const int row = pack < 0 ? -1 : DUNGEONgetNo(stage::kGuestFirst + pack);
  return row >= 0 && row < kStageCount && comd.stages[row].clears != 0;
}

void dismissRestrictedUnits() {
  for (int slot = 0; slot < comd.activeCount;) {
    if (noteIfRestricted(comd.roster[slot])) {
      // The slot stays the same after a departure, because the loop relies on leave_char to lower
      // activeCount and move another unit into the gap. Advancing here would pass over that unit.
      leave_char(slot);
    } else {
      ++slot;
    }
  }
}

void recallGuests() {
  // The reserve fills the end of the roster, so a reserveCount of 3 means the last three slots.
  // The limit is read again on each pass and follows the count as units come back.
  for (int slot = kRosterSize - 1; slot >= kRosterSize - comd.reserveCount;) {
    const STATUS& unit = comd.roster[slot];
    // The reserve closes the gap of a unit that comes back, so the same slot is looked at again.
    const bool cameBack = !noteIfRestricted(unit) && hasEarnedReturn(unit) && come_char(slot) == 0;
    if (!cameBack) --slot;
  }
}

bool isInError(int pack) {
  // An open pack is not listed, even with a flag from the save. A closed or missing one is listed
  // only if a unit of the save was noted against it; other results are errors in themselves.
  const int result = saeDlFileResult[pack];
  if (result == kPackOpen) return false;
  return sabDlSaveError[pack] || (result != kPackClosed && result != kPackMissing);
}

/// Message boxes that follow one another.
class BoxChain {
 public:
  void add(std::span<const char* const> lines, bool centred) {
    constexpr int kCentreOfScreen = -1;
    stcMesWk_DL* box = gDLMes_Call(kCentreOfScreen, kCentreOfScreen, 260, 10, 20, 1, centred,
                                   MjColr, static_cast<int>(lines.size()), lines.data());
    // A box that could not be made is left out, and the next one links to the last that was.
    if (!box) return;
    if (last_) gDLMes_Link(last_, box);
    if (!first_) first_ = box;
    last_ = box;
  }

  void start() const {
    // Starting the first box is enough, since the others hang on it through their links. An empty
    // chain does nothing.
    if (first_) gDLMes_SetStep(first_, stcMesWk_DL::kRunning);
  }

 private:
  stcMesWk_DL* first_ = nullptr;
  stcMesWk_DL* last_ = nullptr;
};

void addPackBoxes(BoxChain& chain) {
  constexpr int kHeadLines = 2;
  constexpr int kPacksInBox = 6;
  char names[kPacksInBox][64];
  const char* lines[kHeadLines + kPacksInBox] = {GetInProgramText(text::kPackListTitle), ""};
  int listed = 0;
  for (int pack = 0; pack < kContentPacks; ++pack) {
    if (isInError(pack)) {
      lines[kHeadLines + listed] =
          formatText(names[listed], GetInProgramText(text::kPackListRow), pack);
      ++listed;
    }
    // Eight packs in error give a box of six and a box of two, each under the same heading. The
    // listed > 0 test prevents an empty box when the last full one has just been added.
    if (listed == kPacksInBox || (listed > 0 && pack == kContentPacks - 1)) {
      chain.add(std::span(lines).first(kHeadLines + listed), true);
      listed = 0;
    }
  }
}

}  // namespace

DlPackPath gDlPackPath(int pack) {
  DlPackPath path{};
  // snprintf cuts a path that is too long, so the text stays terminated. The result is returned by
  // value, and a caller that uses .text directly has it until the end of that expression.
  std::snprintf(path.text, sizeof path.text, QR482_DL_PATH, content_pack::kFolderWord, pack);
  return path;
}

int gLoadDLPack(clsVelFsDrm* reader) {
  sDrawLoadingStart();
  gInitializeDlPack();
  // Reset for the first scan only; later scans add to the count.
  if (ss32UseDlFile == kPacksNeverScanned) ss32ErrorCount = 0;
  sbDLLimitError = false;

  int best = kNoPackUsable;
  for (int pack = 0; pack < kContentPacks; ++pack) {
    // Packs are tried in rising order and each usable one replaces the last, so the highest wins:
    // if 0 and 2 open and 1 is missing, best is 2.
    if (scanPack(pack)) best = pack;
  }
  sDrawLoadingEnd();
  ss32UseDlFile = best;
  // scanPack closed its own reader, so the chosen pack is opened again in the caller's. On a
  // nonzero return the caller has to finalize it.
  return isPack(best) && openPack(*reader, best);
}

int gReloadDLPack(clsVelFsDrm* reader) {
  if (ss32UseDlFile == kPacksNeverScanned) return 0;
  // With nothing usable and no pack refused for its number, a full scan may find a pack added
  // since. Otherwise the earlier choice is opened again without a scan.
  if (ss32UseDlFile == kNoPackUsable && !sbDLLimitError) return gLoadDLPack(reader);
  if (openPack(*reader, ss32UseDlFile)) return 1;
  gSetNewDlPackError();
  return 0;
}

void gRecheckDlPack() {
  // The pack is opened just to learn the outcome, so the shared reader is closed at once.
  if (gLoadDLPack(&gcDLFsDrm)) gcDLFsDrm.Finalize();
}

void gRecheckDlPack_New() {
  if (gReloadDLPack(&gcDLFsDrm)) gcDLFsDrm.Finalize();
}

void gSetNewDlPackError() {
  gSetDlPack(ss32UseDlFile, kPackLost);
  ss32ErrorCount = 1;
}

void gInitializeDlPack() { std::ranges::fill(saeDlFileResult, kPackClosed); }

void gSetDlPack(int pack, int result) {
  if (isPack(pack)) saeDlFileResult[pack] = result;
}

int gGetDlPackRes(int pack) { return isPack(pack) ? saeDlFileResult[pack] : kPackMissing; }

bool gCheckDlPack(int pack) { return gGetDlPackRes(pack) == kPackOpen; }

bool gCheckDlPackAll() { return anyResultBetween(kPackOpen, kPackOpen); }

// The range tests here and in gCheckDlGameError depend on the numeric order of the result codes,
// so a new code must be placed with both ranges in mind.
bool gCheckDlBreakError() { return anyResultBetween(kFirstBreakingResult, kPackLost); }

bool gCheckDlGameError() { return anyResultBetween(kPackDamaged, kPackLost); }

bool gCheckDlCharNo(int classId) {
  return classId != cls::kRestrictedGuestA && classId != cls::kRestrictedGuestB;
}

bool gCheckDlWeaponNo(int itemId) { return std::ranges::count(kRestrictedWeapons, itemId) == 0; }

bool gLeaveDLData() {
  // Scenario 1 returns before the flags are cleared, so notes from an earlier call remain.
  if (comd.scenario == 1) return false;
  std::ranges::fill(sabDlSaveError, false);
  ss32DlSaveErrorCount = 0;
  // Both passes only add to the flags and the count, hence the clearing above. The active units go
  // first, then the reserve is searched for guests who may return.
  dismissRestrictedUnits();
  recallGuests();
  MusicShopAddMusicAppear();
  return ss32DlSaveErrorCount != 0;
}

void gDLErrorMessageInit(eDL_MESSAGE) {
  static bool shown = false;
  // The message appears at most once per run of the program. A call without errors returns before
  // shown is set, so a later call can still show it.
  if (shown || (ss32ErrorCount == 0 && ss32DlSaveErrorCount == 0)) return;
  shown = true;

  const auto line = GetInProgramText;
  const char* const opening[] = {
      line(text::kPackErrorTitle1), line(text::kPackErrorTitle2), "",
      line(text::kPackErrorCause1), line(text::kPackErrorCause2), line(text::kPackErrorCause3),
      line(text::kPackErrorCause4)};
  const char* const closing[] = {line(text::kPackErrorAdvice1), line(text::kPackErrorAdvice2),
                                 line(text::kPackErrorAdvice3)};
  BoxChain chain;
  chain.add(opening, false);
  addPackBoxes(chain);
  chain.add(closing, false);
  chain.start();
}
