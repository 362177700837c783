// The models of the base panel and the gates. Whether each is shown is kept in the campaign, and
// is the caller's to set unless said otherwise. Positions are the world coordinates of a cell's
// corner. Main thread only.
#pragma once

void SetBasePanel(int x, int z);
/// Leaves the gate out on the floor where the tutorial ends. Returns 1.
int SetGatePanel(int x, int z);
/// Places the gate to the court, or by chance a second exit, and marks it present. Returns 0 when
/// a second exit was allowed but did not come up, else 1.
int SetGate2Panel(int x, int z);
void SetGate3Panel(int x, int z);
/// In the second exit's palette.
void SetGate4Panel(int x, int z);

// One frame of each, while it is present and visible.
void JobBasePanel();
void JobGatePanel();
void JobGate2Panel();
void JobGate3Panel();
void JobGate4Panel();

// Release each model. The campaign's flags stay as they are.
void DestroyBasePanel();
void DestroyGatePanel();
void DestroyGate2Panel();
void DestroyGate3Panel();
void DestroyGate4Panel();
