// What becomes of an item's residents: moving house, combining, marrying and learning.
// Main thread only. Slots index ITEM::habits.
#pragma once

#include <vector>

struct HABIT;
struct ITEM;

/// The usable slots that hold a resident.
std::vector<int> residentSlots(const ITEM& item);
/// The first usable slot that is empty, or -1.
int vacantSlot(const ITEM& item);
int countResidents(const ITEM& item, int type);

/// What a resident of the type keeps of a level that combining or a lesson has given it.
int cappedResidentLevel(int type, int level);

/// Into the destination's vacant slot, which must exist. A witness takes its case along.
void moveResident(ITEM& from, int slot, ITEM& to);

bool hasMatchingResidents(const ITEM& item);
/// Makes one resident of all that match. It is subdued only if every one of them was.
void combineResidents(ITEM& item);

struct Match {
  int chance;  ///< Percent.
  int childType;
};
/// How well two types of resident go together; a chance of 0 for those that the tables lack.
Match matchOf(int firstType, int secondType);
/// Puts a newborn into the slot.
void bearChild(ITEM& item, int slot, int type);
/// Only the kinds whose level grows with the item's rank have anything to learn.
void teachResident(HABIT& student, const HABIT& teacher);
