// The list of the senators whom the player has met. Main thread only.
#pragma once

#include <cstdint>

#include "records/campaign.h"

/// Values of GNsm.
enum SenatorOrder { kSenatorsByLevel, kSenatorsBySessions, kSenatorsByDefeats };

/// Fills GNsel with those who have attended a session.
void listKnownSenators();
/// Sorts GNsel, the greatest first.
void GNsort(int order);

void openSenatorList();
/// One frame of the list.
void CM_job50();

/// Names a favour: `inWindow` in a window's inks, otherwise on a dark box. Returns the x after it.
int pr_GNst(int x, int y, int favour, int /*set*/, int inWindow);
