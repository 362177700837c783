// What the senators think of the player. A senator's standing favour is saved; a seated one also
// has a session favour, which decides its vote. Both lie within kMaxFavour of 0.
#pragma once

#include "records/ids/classes.h"

struct CHARACTER;
struct OBSTATUS;
struct STATUS;

inline constexpr int kMaxFavour = 120;
/// Senators with a higher number are legendary.
inline constexpr int kLastOrdinarySenator = 60;

inline constexpr int kMaxFavourStep = 5;
/// The step, within kMaxFavourStep of 0, by which a favour is named and coloured.
int favourStep(int favour);

/// The weight of the senator's vote.
long getOBopinion(const OBSTATUS* senator);

/// The senator's attitude to the unit that a bill concerns.
int setOBcmper(const OBSTATUS* senator, const STATUS* unit, int /*unused*/);

/// Changes both favours of a seated senator, then the session favour and the tint of all who are
/// seated by their affinity to it, its own included. Returns 1.
int changeOBcmper(CHARACTER* senator, int amount);

/// Writes the tint for a session favour: red against, blue for. Returns 1.
int get_SenatorCol(int* rgba, int favour);

bool judge_LengendSenator(const OBSTATUS* senator);
