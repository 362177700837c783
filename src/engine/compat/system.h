// The handheld's system services: power and volatile memory, the frame counter, the status of the
// graphics engine, and the profiler. A desktop never suspends, so most have little to do.
// Main thread only.
#pragma once

#include <cstdint>

struct PowerCallback {
  int (*function)();
  std::uint64_t argument;
  std::uint32_t value;
};

/// What the streaming memory wants called at a power event.
struct PowerEventHandler {
  std::uint32_t event;
  int (*function)(int, int, void*);
  void* argument;
};

struct PowerServiceCheck {
  std::int32_t state;
  PowerCallback unlock;
  PowerCallback lock;
  std::uint8_t checkEnded;
  std::uint8_t suspended;
  std::uint8_t resumed;
  PowerEventHandler handlers[3];
};

struct VolatileMemManager {
  std::uint32_t locked;
  std::uint32_t inCheck;
  std::uint32_t lockRequested;
  std::uint8_t* base;  ///< The region, which a desktop does not have.
  std::uint32_t size;
};

struct GeStatus {
  std::int32_t displayBufferMode;
  std::int32_t addressTranslation;
};

/// A named section of the frame. The profiler reads no clock, so only counts and nesting change.
struct ProfileSection {
  char name[30];
  std::uint16_t uses;  ///< In this frame.
  std::uint32_t currentTime;
  std::int32_t totalTime;
  std::int32_t ownTime;
  std::uint32_t averageTotalTime;
  std::uint32_t averageOwnTime;
  std::uint32_t totalTimeSum;
  std::uint32_t ownTimeSum;
  std::uint8_t framesSummed;
  std::uint16_t openDepth;
  std::uint8_t openEnclosing;  ///< Sections that were open around it when it last ended.
};

struct Profile {
  static constexpr int kMaxSections = 50;

  ProfileSection sections[kMaxSections];
  std::uint8_t count;    ///< Sections in use in this frame.
  std::uint8_t enabled;  ///< Callers test this before they call the profiler.
};

extern "C" {

extern PowerServiceCheck gsPowerSvcChk;
extern VolatileMemManager gsVolMemMgr;
extern GeStatus gsGeStatusData;
extern Profile gsProfile;
/// Counts calls of glVblank. The game makes none, so its readers always see 0.
extern std::uint32_t gu32GameCnt;

/// Both always succeed and return 1.
int glLockVolatileMem(void* memory);
int glUnlockVolatileMem(void* memory);
int glGetSuspendFlag();
int glGetPowerSvcState();
int glPowerSvcCheckStart();
void glPowerSvcCheckEnd();
/// Installs the two callbacks below; glExitVolatileMem removes them.
void glInitVolatileMem();
void glExitVolatileMem();
int glLockVolatileMemCB();
int glUnlockVolatileMemCB();
/// Non-zero while a lock is requested.
std::uint32_t glUnlockVolatileMemCheck();
void glLoopVolMemCheck();

void glVblank();
void glVblankNotLateVSync();
void glResetVblankChkCnt();
void glSetGuBuffer(int mode);
int glGetDispMode();
int glGeEdramSetAddrTranslation(int value);
int glGeEdramGetAddrTranslation();
int glCalcEdramGuDrawAllSize();

/// Starts a profiler frame.
void _MarkTickProfile();
/// Returns 1 for the section's first use in this frame. Sections past the 50th are not counted.
int _ProfileBegin(const char* name);
void _ProfileEnd(const char* name);

}  // extern "C"

/// Profiles the rest of the scope, if the profiler is enabled.
class ProfileScope {
 public:
  explicit ProfileScope(const char* name) : name_(name) {
    if (gsProfile.enabled) _ProfileBegin(name_);
  }
  ~ProfileScope() {
    if (gsProfile.enabled) _ProfileEnd(name_);
  }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  const char* name_;
};
