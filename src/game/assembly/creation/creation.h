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
  STATUS CMst;              ///< The unit being made.
  const ClassRecord* CMkd;  ///< Of the chosen class.
  int CMjs;                 ///< The chosen grade.
  int MOmana;               ///< By the sponsor, for the grade.
  /// The bonus points that are left, and how many there were. A negative number must be taken off.
  int CMbns;
  int CMbns2;
  std::uint8_t CMab[kStatCount];  ///< The stat growths before the bonus points.
  int CMEMode;                    ///< Since the unit was confirmed; 0 until then.
};
inline constinit UnitInMaking unitInMaking{};

/// The sponsor as it was when the bill was chosen.
struct SponsorAtBill {
  int TenLv;  ///< The level at which the sponsor stood.
  int TenNo;  ///< 1 for a named character, who cannot change class.
};
inline constinit SponsorAtBill sponsorAtBill{};

namespace assembly {

/// The creation's cursors.
struct CreationCursors {
  int sx;   ///< The class within its family.
  int soy;  ///< The grade.
  int cmy;  ///< The stat row of the bonus points.
};
inline constinit CreationCursors creationCursors{};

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
