// Placing the chosen skill's area on the map and queueing the skill. Main thread only.
#pragma once

/// One frame of amode::kSkillArea.
void runSkillArea();
