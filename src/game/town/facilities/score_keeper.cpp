/*
 * Remembers the type given at opening so that every later frame runs the same book; an unknown
 * type opens nothing and reports at once that the player has left.
 */
#include "game/town/facilities/score_keeper.h"

#include "game/town/facilities/scores/books.h"

namespace {

int keeperType;

}  // namespace

void gScoreKeeperInit(int type) {
  keeperType = type;
  switch (type) {
    case kKeeperOfItems: openItemBook(); break;
    case kKeeperOfRecords: openRecordBook(); break;
    case kKeeperOfClasses: openClassBook(); break;
  }
}

int gScoreKeeperMain() {
  switch (keeperType) {
    case kKeeperOfItems: return runItemBook();
    case kKeeperOfRecords: return runRecordBook();
    case kKeeperOfClasses: return runClassBook();
    default: return 1;
  }
}
