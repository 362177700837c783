// The windows about the stage's rules and the unit under the cursor. Main thread only.
#pragma once

/// One frame of the table of rules.
void SendRuleTable(int x, int y);

void RenderInfoWindow(int a);
