// Adding a posed work to this frame's draw list. Main thread only.
#pragma once

/// Adds every strip, once for each update of the work.
void Vel3dWorkRender(int work);

/// Adds the strips of one draw priority. It may be called again without an update.
void Vel3dWorkRenderPriority(int work, int priority);

/// For id 2301: whether the current stage is one whose third model needs its texture shifted.
bool isSpecialTreatment_UV(int id);
/// For id 3201: whether the current stage is the one whose first model shows an interface texture.
bool isChangeTexte(int id);
