// Choosing whom the selected unit attacks. The attack is only queued. Main thread only.
#pragma once

/// One frame of amode::kAttackTarget.
void runAttackTarget();

/// Queues the unit's attacks on a target and the spell that may follow them, as far as the queue
/// has room. Both are indices into Bchr.
void queueAttacks(int attacker, int target);
