// Paying ATcomb_b into the bonus gauge or out of the devil gauge, GSpeed points a frame, and the
// window of the gauge's prizes. Main thread only.
#pragma once

// One frame each. They return 1 when nothing is left to pay.
int add_bonus();
int add_DevilGauge();

/// With `view` 0 it lights the prizes won and pops the mode at a button; otherwise it only draws,
/// and lights the first `count`. With `left` 1 the title is not centred.
void B_bonus(int x, int y, int view, int count, int left);
