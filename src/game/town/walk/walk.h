// Steering the leader through the town.
#pragma once

/// One frame of walking, jumping, talking and opening the camp menu.
void runWalk();

/// Makes the leader stand still.
void haltLeader();
