// From the planner's candidates to the units' orders, and from those to the queue of actions.
// Private to the enemy phase.
#pragma once

/// Gives the best candidate that can be walked to its unit, which then counts as moved. Returns
/// false when there is none.
bool commitBestPlan();

/// Replaces the queue with the actions of a side whose units have finished walking.
void queueOrders(int side);
