// Building a session of the senate, and the state that its steps share. None of it is saved.
// Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/units/objects/anim_object.h"
#include "records/item.h"

struct stcJudgmentDat;
struct stcWish2Dat;

/// Values of WSmode.
namespace session_mode {
inline constexpr int kWalk = 0;
inline constexpr int kMenu = 10;
inline constexpr int kOffering = 20;
inline constexpr int kPrizes = 30;
inline constexpr int kOwnVote = 99;
inline constexpr int kSenatorsVote = 100;
inline constexpr int kForceChoice = 101;
inline constexpr int kResult = 102;
inline constexpr int kBattleStart = 103;
inline constexpr int kLegendaryActs = 109;
inline constexpr int kAnnouncement = 110;
inline constexpr int kAfterBattle = 111;
inline constexpr int kBattleRunUp = 112;
inline constexpr int kGameOver = 200;
inline constexpr int kOpeningTalk = 1000;
inline constexpr int kLegendAnnounced = 1001;
inline constexpr int kLegendEnters = 1002;
inline constexpr int kClosingTalk = 1003;
inline constexpr int kHandedOver = 10000;  ///< An event or a talk decides what follows.
}  // namespace session_mode

/// The session's mode, a value of session_mode, and the frames spent in it.
struct SessionStep {
  int mode;
  int frames;
};
inline constinit SessionStep sessionStep{};

inline int& WSmode = sessionStep.mode;
inline int& WStime = sessionStep.frames;

enum SessionType : std::uint8_t { kSessionBill, kSessionPetition, kSessionJudgment };

/// What the session is about, as the bill lists chose it.
struct SessionMatter {
  std::uint8_t type;  ///< A SessionType.
  /// 1 when the player wants the bill rejected, so that those who vote no are the allies.
  std::uint8_t playerOpposes;
  const stcWish2Dat* petition;     ///< The chosen bill of the second list.
  const stcJudgmentDat* judgment;  ///< What a judgment is about.
  ITEM reparation;                 ///< That the judgment asks for.
};
inline constinit SessionMatter sessionMatter{};

inline std::uint8_t& WStype = sessionMatter.type;
inline std::uint8_t& WSend = sessionMatter.playerOpposes;
inline const stcWish2Dat*& CMws2 = sessionMatter.petition;
inline const stcJudgmentDat*& CMjd = sessionMatter.judgment;
inline ITEM& ReparItem = sessionMatter.reparation;

/// The count of the votes. Each vote begins a new one.
struct Ballot {
  int nextVoter;  ///< A place in CMsel.
  int yes, no;    ///< By weight.
  int yesHeads, noHeads;
  bool operator==(const Ballot&) const = default;
};
inline constinit Ballot ballot{};

inline int& WScase = ballot.nextVoter;
inline int& CMyes = ballot.yes;
inline int& CMno = ballot.no;
inline int& CMyes2 = ballot.yesHeads;
inline int& CMno2 = ballot.noHeads;

/// How the session ended.
struct SessionOutcome {
  int passed;                   ///< 1 when the bill has passed.
  std::uint8_t senateWins;      ///< By the battle by force, or because the player gave in.
  std::uint8_t decidedByForce;  ///< 1 once a battle by force has decided the session.
};
inline constinit SessionOutcome sessionOutcome{};

inline int& MOyes = sessionOutcome.passed;
inline std::uint8_t& WSwin = sessionOutcome.senateWins;
inline std::uint8_t& BattleSolution = sessionOutcome.decidedByForce;

inline constexpr std::uint8_t kNotSeated = 255;

/// Who sits where. In a petition the player has a seat too.
struct Seats {
  std::uint8_t ofAttendee[128];  ///< The unit of each attendee in CMsel, or kNotSeated.
  std::uint8_t player;           ///< Its unit, or kNotSeated.
  std::uint8_t playerPoints;     ///< Spent on prizes, and then voted with.
  std::uint8_t playerVote;       ///< 0 yes, 1 no.
};
inline constinit Seats seats{};

inline std::uint8_t (&WScaschr)[128] = seats.ofAttendee;
inline std::uint8_t& UserChrId = seats.player;
inline std::uint8_t& UserOpinion = seats.playerPoints;
inline std::uint8_t& UserOpinionType = seats.playerVote;

enum PrizeState : std::uint8_t { kPrizeOpen, kPrizeDimmed, kPrizeTaken };
inline constexpr std::uint8_t kMostGenerous = 3;

/// The prizes that a petition offers. Each petition begins with all of them open.
struct PetitionPrizes {
  std::uint8_t states[10];                  ///< A PrizeState each.
  std::uint8_t generosity = kMostGenerous;  ///< Of the petitioner, 1 to 3.
  bool operator==(const PetitionPrizes&) const = default;
};
static_assert(kPrizeOpen == 0, "a fresh record's prizes are open");
/// Nothing is offered before the first petition.
inline constinit PetitionPrizes petitionPrizes{{}, 0};

inline std::uint8_t (&WSitemf)[10] = petitionPrizes.states;
inline std::uint8_t& WSitems = petitionPrizes.generosity;

/// The legendary senators who are to enter or to act.
struct LegendaryActs {
  std::int16_t units[8];  ///< `count` of them count.
  std::int16_t count;
  std::int16_t step;  ///< Of the act that is being played.
  std::int16_t acted;
  /// The category of item that the last of them asks for, and 1 once it has been given.
  std::uint8_t wantedCategory;
  std::uint8_t wantedGiven;
};
inline constinit LegendaryActs legendaryActs{};

inline std::int16_t (&LegendSenator)[8] = legendaryActs.units;
inline std::int16_t& LegendSenators = legendaryActs.count;
inline std::int16_t& LegendSenatorStep = legendaryActs.step;
inline std::int16_t& LegendSenatorEvents = legendaryActs.acted;
inline std::uint8_t& LegendSenatorItem = legendaryActs.wantedCategory;
inline std::uint8_t& LegendSenatorItemResult = legendaryActs.wantedGiven;

/// The board that hangs over the chamber during the vote.
inline AO Relief;

/// Where the chamber lies on its map, in world units and in cells.
inline constexpr int MAP_X_PLUS = 120, MAP_Z_PLUS = 156;
inline constexpr int MAP_IX_PLUS = 10, MAP_IZ_PLUS = 13;

/// The frame step that the scene asks for, -1 for the usual one. This platform keeps its own.
inline int nClkFrq = -1;

/// Seats the attendees and those whom the bill concerns, and switches CMmode to the session.
void MO_Init();

/// Releases what the session holds, and undoes what a battle did to the party's weapons.
void MO_Destroy();
