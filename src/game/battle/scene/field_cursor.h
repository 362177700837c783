// The free cursor of the battle.
#pragma once

/// The roster slots of the tower that went before the court, and of the monsters that it wields.
inline int JudgeStatusId[64];
inline int JudgeStatusIds;
inline int JudgeStatusId2[64];
inline int JudgeStatusId2s;
