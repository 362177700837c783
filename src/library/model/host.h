// What the model player needs of the game above it. Defined in app/host/model_host.cpp.
#pragma once

class clsTxp;

namespace host {

/// Map * 100 + sub-map.
int currentStageNo();

/// A fixed texture of the interface, or null.
clsTxp* interfaceTexture(int id);

/// Releases the works of all effects, unloads the map and puts the extra field away.
void resetModelUsers();

}  // namespace host
