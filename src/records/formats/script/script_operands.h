// How the operands of the event byte code are stored, and the numbers that mean something in them.
// Operands are little-endian and unaligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bytecode {

enum class Encoding {
  kUnsigned,
  kSigned,
  kNumber,      ///< Unsigned below four bytes; or a register.
  kShort,       ///< Signed; or a register.
  kTenths,      ///< Signed tenths; or a register.
  kCondition,   ///< A ConditionType byte and a 16-bit value.
  kPadding,     ///< Never looked at.
  kText,        ///< A length byte, then that many bytes of Shift-JIS.
  kComparisons  ///< A signed count, then that many comparisons with a Connector between each two.
};

struct OperandKind {
  std::string_view name;
  Encoding encoding;
  std::size_t size;  ///< Without the bytes that a text's or a list's first byte announces.
};

/// "Xn" is n bytes of padding.
inline constexpr OperandKind kOperandKinds[] = {
    {"U1", Encoding::kUnsigned, 1},       {"U2", Encoding::kUnsigned, 2},
    {"U3", Encoding::kUnsigned, 3},       {"I1", Encoding::kSigned, 1},
    {"I2", Encoding::kSigned, 2},         {"I4", Encoding::kSigned, 4},
    {"N1", Encoding::kNumber, 1},         {"N2", Encoding::kNumber, 2},
    {"N3", Encoding::kNumber, 3},         {"N4", Encoding::kNumber, 4},
    {"S", Encoding::kShort, 2},           {"T", Encoding::kTenths, 2},
    {"C", Encoding::kCondition, 3},       {"TEXT", Encoding::kText, 1},
    {"TESTS", Encoding::kComparisons, 1},
};

// The stored values that stand for R1 to R4 and, last, the loop counter.
inline constexpr int kRegisterCount = 4;
using RegisterCodes = int[kRegisterCount + 1];
inline constexpr RegisterCodes kNumberRegisters = {11111, 12121, 13131, 14141, 15151};
inline constexpr RegisterCodes kShortRegisters = {1111, 1212, 1313, 1414, 1515};
inline constexpr RegisterCodes kTenthsRegisters = {11110, 12120, 13130, 14140, 15150};

/// kLookup names a query, or any other number a game flag.
enum ConditionType : std::uint8_t { kImmediate, kLookup };
/// A comparison is a condition, a Comparator and a condition.
enum Comparator : std::uint8_t { kEqual = 10, kLess, kGreater, kAtMost, kAtLeast, kNotEqual };
enum Connector : std::uint8_t { kAnd = 20, kOr };
inline constexpr std::size_t kConditionSize = 3;
inline constexpr std::size_t kComparisonSize = 2 * kConditionSize + 1;

}  // namespace bytecode

/// Actor operands and position references. 0 to 63 are the map's units.
namespace actor {

inline constexpr int kActing = 101;  ///< The unit that acts; its partners follow.
inline constexpr int kFirstTarget = 151;
inline constexpr int kAreaCellFirst = 160;  ///< The unit on a cell of the action's area.
inline constexpr int kAreaCellLast = 191;
inline constexpr int kOwn = 200;  ///< The actor that a child event was given.
inline constexpr int kNone = 201;
inline constexpr int kAllTargets = 202;  ///< Only where an operation has a group form.
inline constexpr int kUsurper = 999;
inline constexpr int kSceneFirst = 1000;
inline constexpr int kSceneLast = 1063;

// Places.
inline constexpr int kBasePanel = 203;
inline constexpr int kMapCentre = 204;
inline constexpr int kShip = 205;
inline constexpr int kCameraFocus = 206;
inline constexpr int kAimedPoint = 207;
inline constexpr int kAimedGround = 210;
inline constexpr int kCursor = 211;  ///< Only for the plain moves of all targets.
/// Added to an actor: where it is now, not its home.
inline constexpr int kCurrentPosition = 10000;

}  // namespace actor

/// The kinds of look that an actor can be given. The kind's value is added to it.
namespace look {

inline constexpr int kUnchanged = 0;
inline constexpr int kUnit = 10000;      ///< An actor operand.
inline constexpr int kWeaponOf = 20000;  ///< Likewise.
inline constexpr int kClass = 30000;
inline constexpr int kItem = 40000;
inline constexpr int kAnimation = 50000;
inline constexpr int kUnseen = 60000;  ///< It moves, but shows nothing.

}  // namespace look

/// Where an actor faces when it starts an action, as seen from the event's facing.
namespace direction {

inline constexpr int kAhead = 0;
inline constexpr int kQuarterTurn = 1;
inline constexpr int kBack = 2;
inline constexpr int kQuarterTurnBack = 3;
inline constexpr int kAsModel = 10;  ///< As the unit whose look it took.
inline constexpr int kKeep = 20;

}  // namespace direction

/// What a condition can ask. A name ending in "Of" starts a block of a hundred, one for each actor:
/// + 0 is the first area cell, + 40 the own actor, and + 99 mostly the acting unit.
namespace query {

inline constexpr int kButtonFirst = 60001;
inline constexpr int kButtonLast = 60008;
inline constexpr int kChoice = 60100;
inline constexpr int kFirstTargetHit = 60200;
inline constexpr int kFacingOnScreen = 60201;
inline constexpr int kFacingFromStart = 60202;
inline constexpr int kActorFacingOnScreen = 60203;
inline constexpr int kActorWeaponType = 60300;
inline constexpr int kAreaCellTakenFirst = 60400;
inline constexpr int kAreaCellTakenLast = 60431;
inline constexpr int kDevilLevel = 60600;
inline constexpr int kCameraZoomed = 60700;
inline constexpr int kVisualKindOf = 60800;
inline constexpr int kMessagesShown = 60900;
inline constexpr int kOnGroundOf = 61000;
inline constexpr int kHoldsAxeOf = 61100;
inline constexpr int kDistanceOf = 61200;
inline constexpr int kWeaponTypeOf = 61300;
inline constexpr int kIsMarkedOf = 61400;
inline constexpr int kStage = 61500;
inline constexpr int kStageRuleValue = 61600;
inline constexpr int kIsHeroOf = 61700;
inline constexpr int kFamilyOf = 61800;
inline constexpr int kPaletteOf = 61900;
inline constexpr int kMonsterWeaponPalette = 62000;
inline constexpr int kMapWeight = 62010;
inline constexpr int kFacing = 62020;
inline constexpr int kMapKind = 62030;
inline constexpr int kBannersLoaded = 62040;
inline constexpr int kAlways = 62050;
inline constexpr int kSecondPartnerPalette = 62060;
inline constexpr int kAnyTargetHit = 62070;
inline constexpr int kAnimationOf = 62100;
inline constexpr int kWeaponOf = 62200;
inline constexpr int kWeaponPaletteOf = 62300;

}  // namespace query
