// Playing 3D effects. Main thread only.
#pragma once

/// Draws the effects that belong to one point of the frame.
void VelEffect_Render(int type);

/// Releases every effect's work and empties the lists. The jobs are left alone.
void ResetEffectWork();
