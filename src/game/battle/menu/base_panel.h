// The units that wait in the base panel: sending them out, ordering them, and their fight with an
// enemy that was thrown in. Main thread only. A member is a slot of the roster.
#pragma once

#include <cstdint>

#include "game/rules/combat/result.h"
#include "records/campaign.h"

/// The list's row, and the entry of Bch that it starts with.
inline int basey;
inline int basey_;
/// The row of the order menu.
inline int base2y;

/// One frame of amode::kBaseList.
void MenuBase();
/// One frame of the order menu.
void MenuBase2();

enum BaseFightStep { kChoosePair, kStrike };
/// A BaseFightStep. Whoever starts a fight clears this, BPn, BPend and BPact, and sets BPchr and
/// CCHchr.
inline int BPmode;
/// Bouts shown so far.
inline int BPn;
/// How often an enemy that cannot be defeated was kept at 1 HP.
inline int BPend;
/// By side: it has attacked in this round.
inline std::uint8_t BPact[kSideCount];
/// By side: the members that can fight, and their number.
inline std::int16_t BPch[kSideCount][kRosterSize];
inline std::int16_t BPchs[kSideCount];
/// The captured member, or -1.
inline int BPchr = -1;
/// The thrown unit, in Bchr.
inline int CCHchr;
/// The current bout. Its actor and target are members.
inline RESULT BPres;

/// One frame of amode::kBaseFight. Returns 1 when the fight is over.
int BPbattle();
/// The result's actor strikes its target. Later bouts favour the attack more.
void BPattack(RESULT* result, int bout);
/// 0 when the member can fight inside the base, else -1.
int tst_base_chr(const STATUS* status);
