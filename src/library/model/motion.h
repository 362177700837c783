// Posing a work: from its placing and its scene's keys to one world matrix for each part.
// Main thread only.
#pragma once

/// An invisible or fully transparent work keeps its last pose.
void Vel3dWorkUpdateMatrix(int work);
