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
  int WSmode;
  int WStime;
};
inline constinit SessionStep sessionStep{};

enum SessionType : std::uint8_t { kSessionBill, kSessionPetition, kSessionJudgment };

/// What the session is about, as the bill lists chose it.
struct SessionMatter {
  std::uint8_t WStype;  ///< A SessionType.
  /// 1 when the player wants the bill rejected, so that those who vote no are the allies.
  std::uint8_t WSend;
  const stcWish2Dat* CMws2;    ///< The chosen bill of the second list.
  const stcJudgmentDat* CMjd;  ///< What a judgment is about.
  ITEM ReparItem;              ///< That the judgment asks for.
};
inline constinit SessionMatter sessionMatter{};

/// The count of the votes. Each vote begins a new one.
struct Ballot {
  int WScase;         ///< A place in CMsel.
  int CMyes, CMno;    ///< By weight.
  int CMyes2, CMno2;  ///< Heads that vote yes and no.
  bool operator==(const Ballot&) const = default;
};
inline constinit Ballot ballot{};

/// How the session ended.
struct SessionOutcome {
  int MOyes;                    ///< 1 when the bill has passed.
  std::uint8_t WSwin;           ///< By the battle by force, or because the player gave in.
  std::uint8_t BattleSolution;  ///< 1 once a battle by force has decided the session.
};
inline constinit SessionOutcome sessionOutcome{};

inline constexpr std::uint8_t kNotSeated = 255;

/// Who sits where. In a petition the player has a seat too.
struct Seats {
  std::uint8_t WScaschr[128];    ///< The unit of each attendee in CMsel, or kNotSeated.
  std::uint8_t UserChrId;        ///< Its unit, or kNotSeated.
  std::uint8_t UserOpinion;      ///< Spent on prizes, and then voted with.
  std::uint8_t UserOpinionType;  ///< 0 yes, 1 no.
};
inline constinit Seats seats{};

enum PrizeState : std::uint8_t { kPrizeOpen, kPrizeDimmed, kPrizeTaken };
inline constexpr std::uint8_t kMostGenerous = 3;

/// The prizes that a petition offers. Each petition begins with all of them open.
struct PetitionPrizes {
  std::uint8_t WSitemf[10];              ///< A PrizeState each.
  std::uint8_t WSitems = kMostGenerous;  ///< Of the petitioner, 1 to 3.
  bool operator==(const PetitionPrizes&) const = default;
};
static_assert(kPrizeOpen == 0, "a fresh record's prizes are open");
/// Nothing is offered before the first petition.
inline constinit PetitionPrizes petitionPrizes{{}, 0};

/// The legendary senators who are to enter or to act.
struct LegendaryActs {
  std::int16_t LegendSenator[8];     ///< `LegendSenators` of them count.
  std::int16_t LegendSenators;       ///< How many acts there are.
  std::int16_t LegendSenatorStep;    ///< Of the act that is being played.
  std::int16_t LegendSenatorEvents;  ///< The acts played so far.
  /// The category of item that the last of them asks for, and 1 once it has been given.
  std::uint8_t LegendSenatorItem;
  std::uint8_t LegendSenatorItemResult;  ///< 1 once the wanted item has been given.
};
inline constinit LegendaryActs legendaryActs{};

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
