/*
 * Holds the battle's fixed array of queued actions and hands out its next free entry, reset and
 * marked kNotRequested.
 */
#include "game/battle/battle_state.h"

#include "game/battle/action/prefetch.h"

RESULT Bres[kMaxQueuedActions];
RESULT Bres2[kMaxPartnerResults];
constinit SavedUnits savedUnits{};

RESULT* queueAction() {
  if (actionQueue.actdats >= kMaxQueuedActions) return nullptr;
  RESULT* action = &Bres[actionQueue.actdats++];
  action->reset();
  action->prefetch = kNotRequested;
  return action;
}
