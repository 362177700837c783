// What the operations that animate actors share with the extended operations. Main thread only.
#pragma once

struct AO;

/// Restarts the object's action in the view that fits the camera.
void showFacingCamera(AO& object);
/// The same with a new action.
void playAction(AO& object, int action);
