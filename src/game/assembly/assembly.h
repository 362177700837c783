// The assembly: the player picks a sponsor and a bill, which then acts at once or goes to the
// senate. This is the facility's frame and what its screens share; none of it is saved.
// Main thread only.
#pragma once

#include <cstdint>

#include "records/campaign.h"
#include "records/ids/classes.h"
#include "records/status.h"

struct stcWishDat;

/// Values of CMmode. Scripts compare with them, so the numbers are fixed.
namespace assembly_mode {
inline constexpr int kClassChoice = 1;
inline constexpr int kSponsorList = 3;
inline constexpr int kGradeChoice = 11;
inline constexpr int kNameEntry = 13;
inline constexpr int kBonusPoints = 14;
inline constexpr int kConfirmation = 15;
inline constexpr int kSenatorList = 30;
inline constexpr int kBillList = 31;
inline constexpr int kRenameUnit = 32;
inline constexpr int kSecondBillList = 33;
inline constexpr int kRenameItem = 40;
inline constexpr int kSession = 100;
inline constexpr int kDismissal = 311;
}  // namespace assembly_mode

/// Who put forward which bill.
struct Sponsorship {
  STATUS* MOst;            ///< In the roster.
  int MOpno;               ///< The sponsor's, in the roster.
  const stcWishDat* CMws;  ///< Null before the first.
  int Cost;                ///< The mana that the sponsor paid for it.
};
inline constinit Sponsorship sponsorship{};

/// The senators who attend the next session.
struct Attendance {
  std::int16_t CMsel[kSenateSize];  ///< Indices into comd.senate; `CMtn` of them count.
  int CMtn;
  int CMtlv;  ///< The sum of their vote weights.
};
inline constinit Attendance attendance{};

/// The name being entered.
struct NameBeingEntered {
  char CMname[sizeof(STATUS::name)];
  int cmn;  ///< In two-byte characters.
};
inline constinit NameBeingEntered nameBeingEntered{};

/// Cursors. A name with an underscore is the first entry that its list shows.
namespace assembly {

/// The cursors that each opening of the facility puts back at the top of their lists.
struct OpeningCursors {
  int chy, chy_;  ///< The sponsor list: the row and the top row.
  int my, my_;    ///< The bill list: the row and the top row.
  int sy, sy_;    ///< Of the chamber's menus.
  bool operator==(const OpeningCursors&) const = default;
};
inline constinit OpeningCursors openingCursors{};

/// The cursors that the facility keeps from one opening to the next.
struct KeptCursors {
  int my2, my2_;  ///< The second bill list: the row and the top row.
  /// The senators, or the units to dismiss. In the class choice: the family and its scroll step.
  int qy, qy_;
  int yesy;  ///< 0 yes, 1 no.
  bool operator==(const KeptCursors&) const = default;
};
inline constinit KeptCursors keptCursors{};

}  // namespace assembly

inline constexpr int kMaxFamilies = 64;
inline constexpr int kMaxListedBills = 128;

/// The facility's own state, besides the records above and those of the creation and the
/// session. CM_Init begins `visit` anew; the lists are filled again by the steps that show them,
/// and the rest lasts from one visit to the next.
struct AssemblyState {
  struct Visit {
    int CMmode;             ///< A value of assembly_mode.
    int CMmap_no;           ///< The stage on which sessions are held.
    std::uint8_t CMstmode;  ///< 1 in the assembly of an item-world town.
    std::uint8_t CMsttype;  ///< The panel under the lists: 0 the sponsor's, 1 the explored item's.
  } visit;

  /// The classes on offer, as places in comd.Kdat, and their number.
  std::int16_t CMdat[kClassRecordCount];
  std::int16_t CMdats;
  /// Each family's classes as indices into CMdat, how many it has, and the number of families.
  std::int16_t CMch[kMaxFamilies][cls::kTiersPerFamily];
  std::int16_t CMchs[kMaxFamilies];
  std::int16_t CMchys;
  std::int16_t CMchsMax;    ///< How many classes of a row are shown. The first frame loads fewer.
  std::int16_t OldKd[256];  ///< The class that each actor was last given; -1 for none.
  int CMjcount;             ///< The class list's frames, which time the cheering.
  int CMkey;                ///< The class list's consecutive frames in which up or down was pushed.

  /// The listed senators, as indices into comd.senate, and their number.
  std::int16_t GNsel[kSenateSize];
  std::int16_t GNs;
  std::int16_t GNsm;  ///< The SenatorOrder in force.

  /// The listed rows of WISHdat, and their number.
  std::int16_t WSdat[kMaxListedBills];
  std::int16_t WSdats;
  std::int16_t WSdatf[kMaxListedBills];  ///< For each of those: 1 when it cannot be brought.
  /// The listed rows of WISH2dat, and their number.
  std::int16_t WS2dat[kMaxListedBills];
  std::int16_t WS2dats;

  int CMtoklv;  ///< The last forecast's sum of expected favours, by vote weight.
  /// The dismissal's: 1 while the question is open, 0 while the list has the cursor; and the
  /// class that the figure shows, -1 for none.
  int CMdelMODE;
  int DeleteChrNo;

  /// CMst's growth values before inheritCareer added to them.
  std::uint8_t OldCMab[kStatCount];
  std::uint8_t CMaddeqitem;  ///< 1 when the new life cannot hold the sponsor's weapon.
  /// In the bonus points: 1 once the refusal has sounded for the key that is held.
  std::uint8_t CursolEnd;
};
inline constinit AssemblyState assemblyState{};

/// Opens the facility on the sponsor list.
void CM_Init();
/// Goes straight into a session in the second chamber.
void CM_Init2();
/// One frame.
void CM_Main();
inline void CM_Destroy() {}

int CM_Getmode();

/// Comes back to the sponsor list from a screen that may have changed the roster.
void returnToSponsorList();

/// Starts the event that leads into a session on that stage; `otherWayIn` picks which. Nothing
/// starts when the campaign has no such stage.
void go_MO(int stageId, int otherWayIn);
