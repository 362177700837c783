// Removing a unit from the roster for good. Main thread only.
#pragma once

struct STATUS;

/// For an active unit. The sponsor and the named characters stay.
bool mayBeDismissed(const STATUS& unit);

void openDismissal();
/// One frame. Returns 0.
int CM_job311();
