// The stage's symbol, a hidden unit that acts once in each enemy phase, and the rotating table of
// rules that the rule symbol applies. Main thread only. The order of random draws is part of the
// behaviour.
#pragma once

#include <cstdint>

#include "records/tables/stages.h"

struct CHARACTER;

/// The values of stcDungeonDat::symbolKind. SymbolOn has kSymbolOfRules for the last one too.
enum SymbolKind {
  kNoSymbol,
  kSymbolUnseen,
  kSymbolOfShots,
  kSymbolOfChange,
  kSymbolOfRules,
  kSymbolWaiting,
};

/// The stage's symbol.
struct StageSymbol {
  std::uint8_t SymbolOn;      ///< The SymbolKind in force.
  std::uint8_t SymbolAtWait;  ///< The table rotates, but no rule is applied.
  std::uint8_t SymbolShot;    ///< The power of its shot.
  int Symchr = -1;            ///< In Bchr.
};
inline constinit StageSymbol stageSymbol{};

namespace rule {

enum Kind { kBless, kCurse, kStrike, kCalm, kChange, kVolley, kBlessFoes, kDecree };

/// The ids of the effect table.
enum Effect {
  kMendHp = 1,
  kRestoreHp = 2,
  kMendSp = 3,
  kRestoreSp = 4,
  kCure = 5,
  kDoubleStats = 6,
  kGlow = 7,
  kLoseHp = 21,
  kLoseSp = 23,
  kFirstAilment = 25,
  kLastAilment = 29,
  kDoom = 31,
  kFirstBan = 40,  ///< Up to kLastBan the id goes into CmdImpossible.
  kNoMoving = 41,
  kNoLifting = 44,
  kNoThrowing = 45,
  kLastBan = 49,
  kSummonChests = 61,
  kSummonFoes = 62,
  kSummonMoreFoes = 63,
  kDestroyBase = 64,
  kGameOver = 65,
  kFoesReturn = 66,
  kFirstVolley = 81,
};

/// The ids of the condition table that the program knows.
enum Condition {
  kBlessAll = 21,
  kBlessMonsters = 22,
  kBlessMen = 23,
  kBlessWomen = 24,
  kBlessAllFoes = 26,
  kCurseAll = 31,
  kCurseMonsters = 32,
  kCurseMen = 33,
  kCurseWomen = 34,
  kCurseAllFoes = 36,
  kCriminals = 51,
};

/// The rows of an entry of the table; blank ones where the game's data has none.
const stcOmen1Dat& conditionOf(int entry);
const stcOmen2Dat& effectOf(int entry);

}  // namespace rule

// The table. Entry 0 is this turn's rule, and the last one that of the turn before.

struct RuleTable {
  std::int16_t
      SunWeatherTable[kMaxRuleTurns];  ///< A rule::Kind each; `SunWeatherTables` of them count.
  /// Rows of omendat and of omen2dat.
  std::int16_t SunWeatherTableCon[kMaxRuleTurns];
  std::int16_t SunWeatherTableEf[kMaxRuleTurns];  ///< The effect of each.
  std::int16_t SunWeatherTables;                  ///< How many there are.
};
inline constinit RuleTable ruleTable{};

/// Places the current stage's symbol and fills the table.
void SetStageRule();

/// Fills the table from the stage's schedule, or at random when it has none.
void SendRuleSet(int stage, int = 0);
// The draws of a kind, and of rows that suit it. Row 0 stands in when none does.
int SendRndWether(int = 0);
int SendRndCondition(int kind, int = 0);
int SendRndEffect(int kind, int condition, int = 0);

/// Non-zero when the unit meets that row of the condition table.
int SendRuleCheck(const CHARACTER* unit, int condition);

/// Brings the next rule into force.
void SendRuleRnew();

/// Lifts the last rule's effects and its ban.
void SendRuleEfInit();
/// Puts the effect of the rule in force on the unit.
void SendRuleEfSet(CHARACTER* unit);

/// Sends the cursor and the camera to the first foe that is going to move, or else to the symbol.
void SendTurnEnd();
