// The class list: the unlocked classes stand in rows, one family to a row. Main thread only.
#pragma once

#include <cstdint>

#include "records/ids/classes.h"

struct ClassRecord;

namespace assembly {
struct Ledger;
}

inline constexpr int kMaxFamilies = 64;

/// Each family's classes as indices into CMdat, how many it has, and the number of families.
inline std::int16_t CMch[kMaxFamilies][cls::kTiersPerFamily];
inline std::int16_t CMchs[kMaxFamilies];
inline std::int16_t CMchys;
/// How many classes of a row are shown. The first frame loads fewer.
inline std::int16_t CMchsMax;
/// The class that each actor was last given; -1 for none.
inline std::int16_t OldKd[256];
/// The list's frames, which time the cheering.
inline int CMjcount;

/// Groups CMdat into families. What does not fit is left out.
void set_CMchr(int /*unused*/);
/// The same, and gives every actor a player.
void CMchr_Init(int /*unused*/);

void lookAtClassList();
/// Shows the list again, after the grade choice.
void returnToClassChoice();

/// The line that tells how many of a monster class have been defeated.
void drawDefeats(assembly::Ledger& ledger, const ClassRecord& record, bool counted);
