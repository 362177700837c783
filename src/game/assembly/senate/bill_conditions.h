// Which bills are offered, and which of those cannot be brought. These only read the campaign,
// except that they may recount comd.unitsInBase.
#pragma once

struct STATUS;
struct stcWishDat;

/// The highest comd.enemyStep that bills can bring about.
inline constexpr int kMaxEnemyStep = 20;

bool isBillListed(const stcWishDat& bill, const STATUS& sponsor);

/// The mana that bringing the bill costs.
int getWISHcost(const stcWishDat* bill);

inline constexpr int kBillAccepted = 0;
/// The text that says why the sponsor cannot bring a listed bill, or kBillAccepted.
int billRefusal(const stcWishDat& bill, const STATUS& sponsor);

/// For a kind of the second list.
bool isPetitionListed(int kind);

/// Counts into comd.unitsInBase, and returns, the units that could go out if only servants might.
int countServantsInBase();
