// Each file of this folder contributes the handlers of one family of operations. To add one: a row
// in records/formats/script/script_operations.h, and a function and a row in its family's file.
#pragma once

#include "game/script/instruction.h"

/// An operation's animation variant up to this picks the animation after its base, offset by the
/// variant; a higher one picks the base.
inline constexpr int kLastVariant = 8;

Handlers controlHandlers();
Handlers childEventHandlers();
Handlers cameraHandlers();
Handlers sceneHandlers();
Handlers loadingHandlers();
Handlers mapHandlers();
Handlers actorLifeHandlers();
Handlers actorAnimationHandlers();
Handlers actorMovementHandlers();
Handlers actorAppearanceHandlers();
Handlers fieldHandlers();
Handlers effectHandlers();
Handlers soundHandlers();
Handlers gameStateHandlers();

inline constexpr Handlers (*kHandlerFamilies[])() = {
    controlHandlers,         childEventHandlers,     cameraHandlers,
    sceneHandlers,           loadingHandlers,        mapHandlers,
    actorLifeHandlers,       actorAnimationHandlers, actorMovementHandlers,
    actorAppearanceHandlers, fieldHandlers,          effectHandlers,
    soundHandlers,           gameStateHandlers,
};
