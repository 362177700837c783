// The units that wait in the base panel: sending them out, ordering them, and their fight with an
// enemy that was thrown in. Main thread only. A member is a slot of the roster.
#pragma once

#include <cstdint>

#include "game/battle/menu/menu_state.h"
#include "game/rules/combat/result.h"
#include "records/campaign.h"

/// The base list's cursor. Every stage starts it at the top.
struct BaseListCursor {
  int basey;   ///< The row.
  int basey_;  ///< The entry of Bch that the list starts with.
  bool operator==(const BaseListCursor&) const = default;
};
inline constinit BaseListCursor baseListCursor{};

/// One frame of amode::kBaseList.
void MenuBase();
/// One frame of the order menu.
void MenuBase2();

enum BaseFightStep { kChoosePair, kStrike };

/// How the fight inside the base stands. A thrown enemy's fight begins a new one, and sets BPchr
/// and CCHchr; the symbol's duel uses the step and the turns alone.
struct BaseFight {
  int BPmode = kChoosePair;        ///< A BaseFightStep.
  int BPn;                         ///< Shown so far.
  int BPend;                       ///< How often an enemy that cannot be defeated was kept at 1 HP.
  std::uint8_t BPact[kSideCount];  ///< By side, in this round.
  bool operator==(const BaseFight&) const = default;
};
inline constinit BaseFight baseFight{};

/// Who fights inside the base. A throw sets the two units; each round lists the fighters anew.
struct BaseBout {
  /// By side: the members that can fight, and their number.
  std::int16_t BPch[kSideCount][kRosterSize];
  std::int16_t BPchs[kSideCount];
  int BPchr = -1;  ///< The captured member, or -1.
  int CCHchr;      ///< The thrown unit, in Bchr.
  RESULT BPres;    ///< The current bout. Its actor and target are members.
};
inline BaseBout baseBout;

/// One frame of amode::kBaseFight. Returns 1 when the fight is over.
int BPbattle();
/// The result's actor strikes its target. Later bouts favour the attack more.
void BPattack(RESULT* result, int bout);
/// 0 when the member can fight inside the base, else -1.
int tst_base_chr(const STATUS* status);
