// The eighteen packs of additional content. The highest one that opens at boot is the pack in use;
// a later scan never chooses a higher one. What a loaded campaign keeps of the packs' units is in
// game/rules/campaign/pack_units.h, and the boxes that tell of their errors in
// game/units/effects/pack_errors.h. Main thread only.
#pragma once

#include <cstdint>

#include "library/pack/pack_result.h"
#include "records/formats/containers/content_pack.h"

class clsVelFsDrm;

inline constexpr int kContentPacks = content_pack::kPacks;
inline constexpr const char* QR482_DL_PATH = content_pack::kPathFormat;

/// What a scan found of a pack: what the reader found, or one of these.
enum DlPackResult : int {
  kPackAboveLimit = 10,  ///< It opens, but lies above the pack in use.
  kPackLost = 11,        ///< The pack in use no longer opens.
};

// Values of ss32UseDlFile that name no pack.
inline constexpr int kPacksNeverScanned = -1;
inline constexpr int kNoPackUsable = -2;

inline int saeDlFileResult[kContentPacks];
/// The pack in use.
inline int ss32UseDlFile = kPacksNeverScanned;
inline int ss32ErrorCount;
/// The last scan found a valid pack above the one in use.
inline bool sbDLLimitError;
/// The loaded save holds a unit of the pack's restricted class, and how many such were met.
inline bool sabDlSaveError[kContentPacks];
inline int ss32DlSaveErrorCount;

/// The class that each pack brings.
inline constexpr int gs32DLIndex[kContentPacks] = {850,   400,   320,   330,   10160, 340,
                                                   350,   10260, 10360, 360,   410,   10460,
                                                   10560, 380,   370,   10660, 10760, 390};

/// Where a pack lies, for reading and for the log.
struct DlPackPath {
  char text[64];
};
DlPackPath gDlPackPath(int pack);

/// Scans the packs and opens the one in use in `reader`. 1 when one is open there, else 0.
int gLoadDLPack(clsVelFsDrm* reader);
/// Opens the pack in use again, scanning only if none was usable.
int gReloadDLPack(clsVelFsDrm* reader);
/// Those two with the shared reader, which is closed again.
void gRecheckDlPack();
void gRecheckDlPack_New();
/// Marks the pack in use as lost.
void gSetNewDlPackError();

void gInitializeDlPack();
void gSetDlPack(int pack, int result);
int gGetDlPackRes(int pack);
bool gCheckDlPack(int pack);
/// Whether any pack is valid.
bool gCheckDlPackAll();
bool gCheckDlBreakError();
bool gCheckDlGameError();

/// False for the restricted classes and weapons, which lists leave out.
bool gCheckDlCharNo(int classId);
bool gCheckDlWeaponNo(int itemId);
