// What the rule in force does, in the three stages of the rule symbol's turn. Private to that turn,
// which sees to it that there is a symbol and a rule.
#pragma once

struct RESULT;

/// Fills SendTarget and SendTarget2. Returns false when the rule has nothing to act on.
bool chooseRuleTargets();

/// Does what comes before the rule's script and describes it in `result`. Returns the script, or 0
/// for a kind of rule that has none.
int prepareRuleEvent(RESULT& result);

/// Does what follows the script.
void applyRuleEvent(const RESULT& result);
