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
  int thrower;
  int facing;  ///< The thrower's, at the throw.
  int catchStep;
};
inline constinit ThrowUnderWay throwUnderWay{};

inline int& CCHchrS = throwUnderWay.thrower;
inline int& CCHmu = throwUnderWay.facing;
inline int& CCHn = throwUnderWay.catchStep;

/// The landing will fuse the two units of `units`, the thrown one first, into `result`.
struct FusionDue {
  std::uint8_t on;
  std::uint8_t units[2];
  STATUS result;
  std::uint8_t levelFactor;  ///< Multiplies the fused level: 2 on top of a stack, else 1.
};
inline constinit FusionDue fusionDue{};

inline std::uint8_t& fus_on = fusionDue.on;
inline std::uint8_t (&fus_id)[2] = fusionDue.units;
inline STATUS& fus_st = fusionDue.result;
inline std::uint8_t& fus_lv = fusionDue.levelFactor;

inline constexpr int kMaxThrowPoints = 32;
enum ReceiveMode { kPassOn, kPassBack };

/// The points of the throw from the thrower on, the distance that led to each, and who caught
/// there.
struct ThrowPoints {
  GroundPoint points[kMaxThrowPoints];  ///< `count` of them count.
  std::uint8_t distances[kMaxThrowPoints];
  std::int16_t catchers[kMaxThrowPoints];
  std::int8_t count;
  std::uint8_t mode;  ///< A ReceiveMode.
};
inline constinit ThrowPoints throwPoints{};

inline GroundPoint (&receivexz)[kMaxThrowPoints] = throwPoints.points;
inline std::uint8_t (&receivelen)[kMaxThrowPoints] = throwPoints.distances;
inline std::int16_t (&receivelid)[kMaxThrowPoints] = throwPoints.catchers;
inline std::int8_t& receives = throwPoints.count;
inline std::uint8_t& receivemode = throwPoints.mode;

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
