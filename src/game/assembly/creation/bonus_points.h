// The rules for spending CMbns on CMst's growth values.
#pragma once

// Both move one point, or with `fast` up to ten, and return false when they can move none.
bool raiseGrowth(int stat, bool fast);
bool lowerGrowth(int stat, bool fast);
