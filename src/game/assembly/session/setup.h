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

inline int WSmode;
/// Frames spent in this mode.
inline int WStime;
/// The attendee, a place in CMsel, who votes next.
inline int WScase;

enum SessionType : std::uint8_t { kSessionBill, kSessionPetition, kSessionJudgment };
/// The SessionType: a bill of the first list, one of the second, or a judgment.
inline std::uint8_t WStype;
/// 1 when the player wants the bill rejected, so that those who vote no are the allies.
inline std::uint8_t WSend;
/// 1 when the senate has won the battle by force, or the player has given in.
inline std::uint8_t WSwin;

/// The chosen bill of the second list.
inline const stcWish2Dat* CMws2;
/// What a judgment is about, and its reparation.
inline const stcJudgmentDat* CMjd;
inline ITEM ReparItem;

/// The votes by weight, and by head.
inline int CMyes, CMno;
inline int CMyes2, CMno2;
/// 1 when the bill has passed.
inline int MOyes;
/// 1 once a battle by force has decided the session.
inline std::uint8_t BattleSolution;

inline constexpr std::uint8_t kNotSeated = 255;
/// The unit of each attendee in CMsel, or kNotSeated.
inline std::uint8_t WScaschr[128];

/// In a petition the player has a seat: its unit (or kNotSeated), the points that it spends on
/// prizes and then votes with, and its vote (0 yes, 1 no).
inline std::uint8_t UserChrId;
inline std::uint8_t UserOpinion;
inline std::uint8_t UserOpinionType;

enum PrizeState : std::uint8_t { kPrizeOpen, kPrizeDimmed, kPrizeTaken };
/// The PrizeState of each prize of a petition.
inline std::uint8_t WSitemf[10];
/// How generous the petitioner is, 1 to 3.
inline std::uint8_t WSitems;

/// The units of the legendary senators who are to enter or to act, and their number.
inline std::int16_t LegendSenator[8];
inline std::int16_t LegendSenators;
/// The step of the act that is being played, and how many have acted.
inline std::int16_t LegendSenatorStep;
inline std::int16_t LegendSenatorEvents;
/// The category of item that the last of them asks for, and 1 once it has been given.
inline std::uint8_t LegendSenatorItem;
inline std::uint8_t LegendSenatorItemResult;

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
