// Which of the special enemies a defeated unit is.
#include "game/rules/campaign/campaign.h"
#include "game/town/facilities/score_keeper.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/habits.h"
#include "records/ids/stages.h"

namespace {

// Negative because 0 is itself a valid bit, that of an item general.
constexpr int kOrdinary = -1;

// The class is tested before the habit, and a matching case returns at once: a kVeteran outside
// its battle is ordinary whatever its habit. Other units get a bit by their distance from
// kItemGeneral, so that habit gives 0 and the next gives 1. The numbers must agree with the bits
// in the record book's table of enemies.
int bitOf(const CHARACTER& unit) {
  const int stageId = comd.currentStage.id;
  switch (unit.status ? unit.status->classId : 0) {
    case cls::kTollkeeper: return 4;
    case cls::kMaskedKnight: return 5;
    case cls::kSorrel: return 6;
    case cls::kColossus: return 7;
    case cls::kColossusPrototype: return 8;
    case cls::kFenn: return 9;
    case cls::kOdile: return 10;
    case cls::kMarrow: return 11;
    case cls::kFrostWarden: return 12;
    case cls::kMireQueen: return 13;
    case cls::kQuillEnraged: return 14;
    case cls::kDunstan: return 15;
    case cls::kPirateKing: return 16;
    case cls::kAldous: return 17;
    case cls::kNettle: return 18;
    case cls::kRook: return 19;
    case cls::kTyrant: return comd.overLimit ? 21 : 20;
    case cls::kVeteran: return stageId == stage::kVeteranBattle ? 22 : kOrdinary;
    case cls::kHollowRegent:
      if (stageId == stage::kRegentFirstBattle) return 23;
      return stageId == stage::kRegentRematch ? 24 : kOrdinary;
    case cls::kNightHerald: return 25;
  }
  const bool rulesAnItem =
      unit.habitKind >= habit::kItemGeneral && unit.habitKind <= habit::kItemHighSovereign;
  return rulesAnItem ? unit.habitKind - habit::kItemGeneral : kOrdinary;
}

}  // namespace

unsigned gGetExtraEnemyKillFlag(const CHARACTER* unit) {
  // The unit is dereferenced untested, so it must not be null.
  const int bit = bitOf(*unit);
  // kOrdinary has to be caught first, since shifting by a negative count is undefined.
  return bit == kOrdinary ? 0 : 1U << bit;
}
