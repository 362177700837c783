// The four legendary senators: the entrance of one before the walk, and their acts, which change
// the tally after everybody else has voted. Main thread only.
#pragma once

/// Appends a unit to LegendSenator, while that has room.
void queueLegend(int unit);

/// Names the first of the queue, and has the session wait for its entrance.
void announceLegend(int soundDelay);
void startLegendEntrance();
bool hasLegendEntered();

/// One frame of the acts. Returns 1 once the whole queue has acted.
int job_LengendSenatorEvent();
