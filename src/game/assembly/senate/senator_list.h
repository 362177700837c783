// The list of the senators whom the player has met. Main thread only.
#pragma once

#include <cstdint>

#include "records/campaign.h"

/// The listed senators, as indices into comd.senate, and their number.
inline std::int16_t GNsel[kSenateSize];
inline std::int16_t GNs;

enum SenatorOrder { kSenatorsByLevel, kSenatorsBySessions, kSenatorsByDefeats };
/// The SenatorOrder in force.
inline std::int16_t GNsm;

/// Fills GNsel with those who have attended a session.
void listKnownSenators();
/// Sorts GNsel, the greatest first.
void GNsort(int order);

void openSenatorList();
/// One frame of the list.
void CM_job50();

/// Names a favour: `inWindow` in a window's inks, otherwise on a dark box. Returns the x after it.
int pr_GNst(int x, int y, int favour, int /*set*/, int inWindow);
