// The battle modes that lead into a stage or wait for something else to finish. Each function is
// one frame of its mode. Main thread only.
#pragma once

void runStageIntro();
void runScriptedIntro();
void runFloorBanner();
/// Shows unit HBno, then goes to the base panel.
void runArrivalAtUnit();
/// Shows the second gate first.
void runArrivalAtGate();
void runFloorEvent();

void runControlsHelp();
void runEffectViewer();

/// The first unit that stands for a resident of the item, a boss or a sphere; or kNoUnit.
int findNotableUnit();
