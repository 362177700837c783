// Fusing a thrown monster `a` with the unit `b` that it lands on. Call fus_chsr_st until it returns
// 1, then fus_chsr, then set fusionWork.fus_step back to 0. Main thread only.
#pragma once

#include <cstdint>

struct CHARACTER;
struct STATUS;

/// The survivor's record under way. Its first step fills the levels anew.
struct FusionWork {
  int fus_step;  ///< 1 once a record has been prepared.
  /// The levels still to gain, in portions that fit into a frame; `lvups` of them, from `lvstart`.
  std::int32_t lvup[128];
  int lvups;
  int lvstart;
};
inline constinit FusionWork fusionWork{};

/// 0 when the two may fuse, else 1.
int tst_fus(const CHARACTER* a, const CHARACTER* b);

/// One step of making the survivor's new record, whose level is the sum of both times `multiplier`.
/// Returns 1 when the record is complete.
int fus_chsr_st(CHARACTER* a, CHARACTER* b, STATUS* record, int multiplier);

/// Gives the survivor the record and defeats the other. Returns the survivor.
CHARACTER* fus_chsr(CHARACTER* a, CHARACTER* b, const STATUS* record, int /*mode*/);
