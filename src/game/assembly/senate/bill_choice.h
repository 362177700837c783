// Choosing a sponsor, then a bill, and for one of those a bill of the second list.
// Main thread only.
#pragma once

#include <cstdint>

struct STATUS;

/// Lists the sponsor's bills; those that do not fit are left out.
void listBills();

/// Pays for CMws and does what it asks, which for most bills is to start a session.
void bringBill();

// One frame of the sponsor list, the bill list and the second list.
void CM_job3();
void CM_job31();
void CM_job33();

// What the first two have in common: the panel at the bottom, and the key that changes it.
void followPanelSwitch();
void drawBottomPanel(const STATUS* unit, int hintY);
