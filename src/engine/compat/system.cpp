/*
 * Answers power, volatile memory and display calls, mostly from fields of global structs or with
 * constants, and keeps a table of profiler sections in gsProfile. glInitVolatileMem and
 * glExitVolatileMem set and clear the callback pointers in gsPowerSvcChk. A profiler frame begins
 * with _MarkTickProfile; after that, _ProfileBegin and _ProfileEnd find their section by name.
 * Sections stand in the order of their first use in the frame, and _ProfileEnd relies on that
 * order to find the ones around it.
 */
#include "engine/compat/system.h"

#include <cstdio>
#include <cstring>
#include <span>

PowerServiceCheck gsPowerSvcChk;
VolatileMemManager gsVolMemMgr;
GeStatus gsGeStatusData;
Profile gsProfile;
std::uint32_t gu32GameCnt;

namespace {

constexpr std::uint32_t kUnlockCallbackValue = 0x90000;
constexpr std::uint32_t kLockCallbackValue = 0x60000;
constexpr std::uint32_t kFramesAveraged = 60;

// Looks only at sections begun in this frame. A stored name has at most 29 characters, so two
// names that agree in the first 29 share a section.
ProfileSection* findSection(const char* name) {
  for (ProfileSection& section : std::span(gsProfile.sections, gsProfile.count)) {
    if (std::strncmp(section.name, name, sizeof section.name - 1) == 0) return &section;
  }
  return nullptr;
}

void startSection(ProfileSection& section, const char* name) {
  std::snprintf(section.name, sizeof section.name, "%s", name);
  section.totalTime = section.ownTime = 0;
  // The slot keeps its sums when _MarkTickProfile empties the table, so they run on from frame to
  // frame. The 60th start divides them by 60 and begins a new round.
  if (++section.framesSummed == kFramesAveraged) {
    section.framesSummed = 0;
    section.averageTotalTime = section.totalTimeSum / kFramesAveraged;
    section.averageOwnTime = section.ownTimeSum / kFramesAveraged;
    section.totalTimeSum = section.ownTimeSum = 0;
  }
  section.uses = section.openDepth = 1;
  section.currentTime = 0;
}

}  // namespace

int glLockVolatileMem(void*) { return 1; }
int glUnlockVolatileMem(void*) { return 1; }
int glGetSuspendFlag() { return gsPowerSvcChk.suspended; }
int glGetPowerSvcState() { return gsPowerSvcChk.state; }

int glPowerSvcCheckStart() {
  gsPowerSvcChk.state = 0;
  gsPowerSvcChk.checkEnded = gsPowerSvcChk.suspended = gsPowerSvcChk.resumed = 0;
  return 0;
}

void glPowerSvcCheckEnd() { gsPowerSvcChk.checkEnded = 1; }

void glInitVolatileMem() {
  gsVolMemMgr = {};
  gsPowerSvcChk.unlock = {glUnlockVolatileMemCB, 0, kUnlockCallbackValue};
  gsPowerSvcChk.lock = {glLockVolatileMemCB, 0, kLockCallbackValue};
}

void glExitVolatileMem() {
  gsPowerSvcChk.unlock = {nullptr, 0, kUnlockCallbackValue};
  gsPowerSvcChk.lock = {nullptr, 0, kLockCallbackValue};
}

int glLockVolatileMemCB() {
  if (gsVolMemMgr.locked) gsVolMemMgr.lockRequested = 0;
  return 0;
}

int glUnlockVolatileMemCB() { return 0; }

std::uint32_t glUnlockVolatileMemCheck() {
  if (gsVolMemMgr.lockRequested) {
    gsVolMemMgr.inCheck = 1;
    glResetVblankChkCnt();
    gsVolMemMgr.inCheck = 0;
  }
  return gsVolMemMgr.lockRequested;
}

void glLoopVolMemCheck() {
  if (gsPowerSvcChk.suspended) glUnlockVolatileMemCheck();
}

void glVblank() { ++gu32GameCnt; }
void glVblankNotLateVSync() {}
void glResetVblankChkCnt() {}
void glSetGuBuffer(int mode) { gsGeStatusData.displayBufferMode = mode; }
int glGetDispMode() { return gsGeStatusData.displayBufferMode; }
int glGeEdramSetAddrTranslation(int) { return 0; }
int glGeEdramGetAddrTranslation() { return gsGeStatusData.addressTranslation; }
int glCalcEdramGuDrawAllSize() { return 0; }

void _MarkTickProfile() { gsProfile.count = 0; }

int _ProfileBegin(const char* name) {
  if (ProfileSection* section = findSection(name)) {
    ++section->uses;
    ++section->openDepth;
    section->currentTime = 0;
    return 0;
  }
  // A name turned away here is not stored, so its _ProfileEnd finds no section and returns.
  if (gsProfile.count == Profile::kMaxSections) return 0;
  startSection(gsProfile.sections[gsProfile.count++], name);
  return 1;
}

void _ProfileEnd(const char* name) {
  ProfileSection* section = findSection(name);
  if (!section) return;
  --section->openDepth;
  section->totalTime -= static_cast<std::int32_t>(section->currentTime);
  section->totalTimeSum -= section->currentTime;

  section->openEnclosing = 0;
  for (ProfileSection* outer = section; outer != gsProfile.sections;) {
    --outer;
    if (outer->openDepth == 0) continue;
    // Only the nearest open section has its own time adjusted; those further out are just counted.
    // With A, B and C open, the end of C adjusts B at a count of 1 and passes over A at 2.
    if (++section->openEnclosing > 1) continue;
    outer->ownTime -= static_cast<std::int32_t>(section->currentTime);
    outer->ownTimeSum -= section->currentTime;
  }
}
