// One battle action and its outcome, and the tests of whether a unit can act.
// A unit is an index into Bchr. Arrays of kMaxTargets entries go by target slot.
#pragma once

#include <cstdint>

struct CHARACTER;
struct STATUS;

inline constexpr int kMaxTargets = 32;
inline constexpr int kMaxActors = 10;
inline constexpr int kEffectCount = 24;
/// In RESULT::effect: lifts the ailment.
inline constexpr int kCureAilment = -120;

enum HitState { kMissed, kHit, kPartialHit };
enum HitSide { kFromFront, kFromSide, kFromBehind };

struct RESULT {
  /// Prepares the record for a new action. The fields marked "kept" stay as they are.
  void reset();

  std::int64_t header;                 ///< Kept.
  std::int64_t amount[kMaxTargets];    ///< Kept. Damage, or healing when negative.
  std::int16_t actors[kMaxActors];     ///< Kept. The acting unit, then its partners.
  std::int16_t target[kMaxTargets];    ///< Kept.
  std::int16_t cellUnit[kMaxTargets];  ///< The unit on each cell of the area, or -1.
  std::int16_t hit[kMaxTargets];       ///< A HitState.
  std::int16_t actorCount;
  std::int16_t targetCount;
  std::int16_t skillId;       ///< 0 for a plain attack.
  std::int16_t skillLevel;    ///< Kept.
  std::int16_t areaSize;      ///< Kept.
  std::int16_t areaRotation;  ///< Kept.
  std::uint8_t itemSlot;      ///< Kept.
  std::int16_t halveFlag;     ///< A partner's extra blow, which does half the damage.
  std::int16_t facing;        ///< Kept.
  std::int16_t aimX;          ///< Kept. World units: the point aimed at, or where a partner stands.
  std::int16_t aimY;          ///< Kept.
  std::int16_t aimZ;          ///< Kept.
  std::int16_t done;          ///< The presentation script has shown the hit.
  std::int16_t chain;         ///< The length of the combo when the action started.
  std::uint8_t reserved[2];   ///< Kept.
  std::int16_t spCost;        ///< Kept.
  std::int16_t codeValue104;  ///< Non-zero: the action costs its user all its HP.
  std::int8_t effect[kMaxTargets][kEffectCount];  ///< Changes, by Condition.
  std::int8_t codeValue102;                       ///< The percentage of the damage that is drained.
  std::uint8_t step;
  std::int8_t partnerCount;
  std::uint8_t followUps;
  std::uint8_t counterDepth;  ///< 0 for a chosen action, n for the n-th counter-attack in a row.
  std::uint8_t addedSkill;    ///< The skill follows an attack and need not be in the unit's list.
  std::uint8_t prefetch;      ///< Kept. Of its animation: 1 requested, 2 loaded.
  std::uint8_t counterBanner;
  std::uint8_t support;  ///< A boost or a hex: no damage number is shown.
  std::uint8_t messagesShown;
  std::uint8_t attackerCount;
  std::uint8_t reservedFlag;
  std::uint8_t noneMark;              ///< 255 after a reset.
  std::uint8_t special[kMaxTargets];  ///< The passive skill that fired, or 0.
  std::uint8_t critical[kMaxTargets];
  std::uint8_t killed[kMaxTargets];    ///< The blow kills outright.
  std::int8_t sideGrade[kMaxTargets];  ///< A HitSide.
  std::uint8_t reservedBytes[2];
  std::uint8_t shownPercent[kMaxTargets];  ///< How much of the amount the script has shown so far.
  std::int64_t shownAmount[kMaxTargets];
  std::uint8_t emptyCells;  ///< Cells of the area that hold no target.
};

/// What the tst_alive family answers.
enum Vitality { kAbleToAct, kHelpless, kFallen };

/// A null record counts as able to act.
int tst_alive(const STATUS* status);
/// A slot that is not in use counts as fallen.
int tst_alive2(const CHARACTER* unit);
/// Of the first active roster unit of the class; fallen when there is none.
int tst_alive3(int classId);

/// Restores every player unit of the roster and lifts its conditions.
void all_heal();
