// The way of a thrown unit: where it may come down, and how catchers pass it on and back.
// Main thread only. A unit number is an index into Bchr.
#pragma once

#include <cstdint>

#include "records/campaign.h"

struct CHARACTER;

/// How far above its carrier's feet a unit is held.
inline constexpr int kHoldHeight = 14;

/// The throw under way. CCHchr is the unit in flight.
struct ThrowUnderWay {
  int CCHchrS;  ///< The thrower.
  int CCHmu;    ///< The thrower's, at the throw.
  int CCHn;     ///< The step of the catch.
};
inline constinit ThrowUnderWay throwUnderWay{};

/// The landing will fuse the two units of `fus_id`, the thrown one first, into `fus_st`.
struct FusionDue {
  std::uint8_t fus_on;     ///< 1 while a fusion is due.
  std::uint8_t fus_id[2];  ///< The two units that fuse.
  STATUS fus_st;           ///< The unit that they become.
  std::uint8_t fus_lv;     ///< Multiplies the fused level: 2 on top of a stack, else 1.
};
inline constinit FusionDue fusionDue{};

inline constexpr int kMaxThrowPoints = 32;
enum ReceiveMode { kPassOn, kPassBack };

/// The points of the throw from the thrower on, the distance that led to each, and who caught
/// there.
struct ThrowPoints {
  GroundPoint receivexz[kMaxThrowPoints];    ///< `receives` of them count.
  std::uint8_t receivelen[kMaxThrowPoints];  ///< How far along each catcher stands.
  std::int16_t receivelid[kMaxThrowPoints];  ///< The catchers.
  std::int8_t receives;                      ///< How many catch it.
  std::uint8_t receivemode;                  ///< A ReceiveMode.
};
inline constinit ThrowPoints throwPoints{};

/// What the help bar says of an aimed cell, in the order of its texts.
enum ThrowRemark {
  kThrowPlain,
  kThrowBlocked,
  kThrowNotIntoBase,
  kThrowNoFooting,
  kThrowTooHigh,
  kThrowBarred,
  kThrowTargetBusy,
  kThrowNotIntoGate,
};

struct ThrowVerdict {
  ThrowRemark remark = kThrowPlain;
  bool allowed = true;
  CHARACTER* landsOn = nullptr;  ///< The top unit on the cell.
};

/// Judges a throw over the thrower's throwDistance to a point, and prepares a fusion there.
ThrowVerdict judgeThrow(const CHARACTER& thrower, const CHARACTER& thrown, GroundPoint aim);

/// The first living unit that stands on the cell, other than the thrown one; or null.
CHARACTER* unitUnderThrow(const CHARACTER& thrown, int x, int z);

void prepareFusion(const CHARACTER& thrown, const CHARACTER& other);

constexpr int flightFrames(int distance) { return 5 * distance + 15; }
/// For how long a thrower keeps its pose.
constexpr int throwPoseFrames(int distance) { return 5 * distance + 30; }
constexpr int throwArc(int range) { return 3 * range + 6; }

/// Begins the list of points with a throw from one point to another.
void startThrowPath(GroundPoint from, GroundPoint to, int distance);

/// The catcher sends the thrown unit on its next flight, whose end is left in x and z. Returns 0
/// when there is nowhere to pass it on to; passing back always works.
int GetReceiveCb(CHARACTER* catcher, CHARACTER* thrown, int* x, int* z);

/// Enters amode::kThrowFlight for a unit that has just been launched toward `facing`.
void followFlight(const CHARACTER& thrown, int facing);
