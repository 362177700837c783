// The windows about the stage's rules and the unit under the cursor. Each call draws for one frame.
// Main thread only. An entry that the rule table lacks shows nothing.
#pragma once

/// The name of an entry; a negative one is the rule of the turn before.
void SendRuleName(int x, int y, int entry, int shortForm, float scaleX, float scaleY);

/// The last rule and the one in force. Without a unit (-1) it shows the button that opens the
/// table.
void SendRuleDisp(int x, int y, int depth, int unit);

/// Explains an entry in the help bar.
void SendRuleHelp(int /*x*/, int /*y*/, int entry);

/// amode::kRuleTable, with its input.
void SendRuleTable(int x, int y);

/// All that the field shows about the cell and the unit under the cursor, and the gauges.
void RenderInfoWindow(int /*unused*/);
