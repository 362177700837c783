// Making a unit, or reincarnating the sponsor: class, grade, name, bonus points, confirmation.
// The bill has been paid for; each step backwards returns what it took. Main thread only.
#pragma once

#include <cstdint>

#include "records/campaign.h"

struct Grade {
  std::int32_t name;          ///< A text.
  std::uint16_t priceFactor;  ///< Tenths of the class's creation cost.
  std::int8_t bonusPoints;
  std::uint8_t inheritedPercent;
};

inline constexpr int kGradeCount = 6;
extern const Grade sos[kGradeCount];

/// The mana that a unit of the class costs at that grade.
int gradePrice(int classId, int grade);
/// Whether the senate must approve a new unit of that grade.
constexpr bool needsVote(int grade) { return grade > 3; }

/// The unit being made, and what it took so far.
struct UnitInMaking {
  STATUS unit;
  const ClassRecord* classRecord;  ///< Of the chosen class.
  int grade;
  int manaPaid;  ///< By the sponsor, for the grade.
  /// The bonus points that are left, and how many there were. A negative number must be taken off.
  int bonusLeft;
  int bonusTotal;
  std::uint8_t growthBeforeBonus[kStatCount];
  int framesConfirmed;  ///< Since the unit was confirmed; 0 until then.
};
inline constinit UnitInMaking unitInMaking{};

inline STATUS& CMst = unitInMaking.unit;
inline const ClassRecord*& CMkd = unitInMaking.classRecord;
inline int& CMjs = unitInMaking.grade;
inline int& MOmana = unitInMaking.manaPaid;
inline int& CMbns = unitInMaking.bonusLeft;
inline int& CMbns2 = unitInMaking.bonusTotal;
inline std::uint8_t (&CMab)[kStatCount] = unitInMaking.growthBeforeBonus;
inline int& CMEMode = unitInMaking.framesConfirmed;

/// The sponsor as it was when the bill was chosen.
struct SponsorAtBill {
  int level;
  int named;  ///< 1 for a named character, who cannot change class.
};
inline constinit SponsorAtBill sponsorAtBill{};

inline int& TenLv = sponsorAtBill.level;
inline int& TenNo = sponsorAtBill.named;

namespace assembly {

/// The creation's cursors.
struct CreationCursors {
  int classInFamily;
  int grade;
  int statRow;
};
inline constinit CreationCursors creationCursors{};

inline int& sx = creationCursors.classInFamily;
inline int& soy = creationCursors.grade;
inline int& cmy = creationCursors.statRow;

}  // namespace assembly

// About the chosen bill.
bool isReincarnation();
/// The sponsor comes back in its own class and with its own name.
bool keepsOwnClass();

/// Begins the creation that the chosen bill asks for.
void startCreation();
/// Gives up and returns the bill's cost.
void abandonCreation();
/// Clears away the figures, and the music of an atonement.
void endCreation();
/// Gives CMst what a reincarnation has of the sponsor from the start.
void carryOverIdentity();

void openBonusPoints();

// One frame of the class choice, the grade choice, the bonus points and the confirmation.
void CM_job1();
void CM_job11();
void CM_job14();
void CM_job15();
