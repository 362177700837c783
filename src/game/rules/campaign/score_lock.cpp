/*
 * Holds one shared value, zero at start, behind a setter and getter.
 */
#include "game/rules/campaign/score_lock.h"

namespace {

int recordsLocked;

}  // namespace

void gSetSKeeperDataNotSetFlag(int locked) { recordsLocked = locked; }
int gGetSKeeperDataNotSetFlag() { return recordsLocked; }
