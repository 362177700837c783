// A developer's viewer that plays any 3D effect at the battle cursor. Nothing switches it on.
#pragma once

namespace EFFECT_TEST {

void SetEffectTest(bool running);
/// One frame of the viewer, while it runs. Returns whether it does.
bool EffectTest();

}  // namespace EFFECT_TEST
