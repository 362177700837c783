// Steering the leader through the town.
#pragma once

// Poses of a figure in town.
inline constexpr int kPoseStanding = 0;
inline constexpr int kPoseWalking = 1;
inline constexpr int kPoseJumping = 3;

/// One frame of walking, jumping, talking and opening the camp menu.
void runWalk();

/// Makes the leader stand still.
void haltLeader();
