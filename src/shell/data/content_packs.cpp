/*
 * Scans the content packs, notes a result for each and picks the highest one that may be used.
 * gLoadDLPack tries them all and opens the caller's reader on the choice, which the caller then
 * has to finalize; gReloadDLPack can reopen the pack in use without a scan. ss32UseDlFile holds
 * that choice between scans and limits what the next one may pick.
 */
#include "shell/data/content_packs.h"

#include <algorithm>
#include <cstdio>

#include "library/pack/pack.h"
#include "platform/log.h"
#include "records/ids/classes.h"
#include "shell/data/boot_data.h"

namespace {

constexpr int kFirstBreakingResult = 4;
constexpr int kRestrictedWeapons[] = {-9150, -9140};

bool isPack(int pack) { return pack >= 0 && pack < kContentPacks; }

bool anyResultBetween(int first, int last) {
  return std::ranges::any_of(saeDlFileResult,
                             [=](int result) { return result >= first && result <= last; });
}

bool openPack(clsVelFsDrm& reader, int pack) { return reader.Init(gDlPackPath(pack).text) != 0; }

/// Notes what it finds, and returns whether the pack may become the one in use.
bool scanPack(int pack) {
  clsVelFsDrm reader;
  const bool opened = openPack(reader, pack);
  const int result = reader.result;
  reader.Finalize();
  if (!opened && result != kPackMissing) {
    err_printf("The content pack %s is damaged and is not used (result %d).\n",
               gDlPackPath(pack).text, result);
  }

  // After the first scan, a pack above the one in use is refused even if it opens: with pack 0 in
  // use, a pack 1 that appears is noted as kPackAboveLimit and counted as an error.
  const bool firstScan = ss32UseDlFile == kPacksNeverScanned;
  if (firstScan || pack <= ss32UseDlFile) {
    saeDlFileResult[pack] = result;
    if (firstScan && !opened && result != kPackMissing) ++ss32ErrorCount;
    return opened;
  }
  if (result != kPackMissing) {
    saeDlFileResult[pack] = opened ? kPackAboveLimit : result;
    if (opened) sbDLLimitError = true;
    ++ss32ErrorCount;
  }
  return false;
}

}  // namespace

DlPackPath gDlPackPath(int pack) {
  DlPackPath path{};
  std::snprintf(path.text, sizeof path.text, QR482_DL_PATH, content_pack::kFolderWord, pack);
  return path;
}

int gLoadDLPack(clsVelFsDrm* reader) {
  sDrawLoadingStart();
  gInitializeDlPack();
  if (ss32UseDlFile == kPacksNeverScanned) ss32ErrorCount = 0;
  sbDLLimitError = false;

  // Kept apart from ss32UseDlFile until the loop ends, since scanPack compares each pack with the
  // previous choice. The loop ascends, so the last usable pack wins.
  int best = kNoPackUsable;
  for (int pack = 0; pack < kContentPacks; ++pack) {
    if (scanPack(pack)) best = pack;
  }
  sDrawLoadingEnd();
  ss32UseDlFile = best;
  return isPack(best) && openPack(*reader, best);
}

int gReloadDLPack(clsVelFsDrm* reader) {
  if (ss32UseDlFile == kPacksNeverScanned) return 0;
  if (ss32UseDlFile == kNoPackUsable && !sbDLLimitError) return gLoadDLPack(reader);
  if (openPack(*reader, ss32UseDlFile)) return 1;
  // The lost pack stays the one in use, so a later call tries it again.
  gSetNewDlPackError();
  return 0;
}

void gRecheckDlPack() {
  if (gLoadDLPack(&gcDLFsDrm)) gcDLFsDrm.Finalize();
}

void gRecheckDlPack_New() {
  if (gReloadDLPack(&gcDLFsDrm)) gcDLFsDrm.Finalize();
}

void gSetNewDlPackError() {
  gSetDlPack(ss32UseDlFile, kPackLost);
  ss32ErrorCount = 1;
}

// Leaves ss32UseDlFile alone, so the limit outlives the results.
void gInitializeDlPack() { std::ranges::fill(saeDlFileResult, kPackClosed); }

void gSetDlPack(int pack, int result) {
  if (isPack(pack)) saeDlFileResult[pack] = result;
}

int gGetDlPackRes(int pack) { return isPack(pack) ? saeDlFileResult[pack] : kPackMissing; }

bool gCheckDlPack(int pack) { return gGetDlPackRes(pack) == kPackOpen; }

// One open pack is enough.
bool gCheckDlPackAll() { return anyResultBetween(kPackOpen, kPackOpen); }

// Compares results by number, so the order of their values matters here and in gCheckDlGameError.
bool gCheckDlBreakError() { return anyResultBetween(kFirstBreakingResult, kPackLost); }

bool gCheckDlGameError() { return anyResultBetween(kPackDamaged, kPackLost); }

bool gCheckDlCharNo(int classId) {
  return classId != cls::kRestrictedGuestA && classId != cls::kRestrictedGuestB;
}

bool gCheckDlWeaponNo(int itemId) { return std::ranges::count(kRestrictedWeapons, itemId) == 0; }
