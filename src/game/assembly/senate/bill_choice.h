// Choosing a sponsor, then a bill, and for one of those a bill of the second list.
// Main thread only.
#pragma once

#include <cstdint>

struct STATUS;

inline constexpr int kMaxListedBills = 128;

/// The listed rows of WISHdat, and their number.
inline std::int16_t WSdat[kMaxListedBills];
inline std::int16_t WSdats;
/// For each of those: 1 when it cannot be brought.
inline std::int16_t WSdatf[kMaxListedBills];
/// The listed rows of WISH2dat, and their number.
inline std::int16_t WS2dat[kMaxListedBills];
inline std::int16_t WS2dats;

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
