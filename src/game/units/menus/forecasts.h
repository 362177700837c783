// The black boxes that tell, while an action is aimed, what bonus it gains and how likely it is to
// hit. Each call draws for one frame. Main thread only.
#pragma once

#include <cstdint>

struct CHARACTER;

/// What pr_ATKinfo shows: 0 the hit chances, 1 the bonus.
inline std::uint8_t infomode;

/// The attack bonus. `preview` is for a unit that is still being moved.
void pr_ATKper(int x, int y, CHARACTER* actor, int preview);
/// The same in one line. Returns 0, and draws nothing, when there is no bonus.
int pr_ATKper2(int x, int y, CHARACTER* actor);
/// The chances on the first eight targets, which are indices into Bchr.
void pr_HITper(int x, int y, CHARACTER* actor, const short* targets, short count, int /*unused*/);
/// Either of the two boxes; it reads the button that switches them. Returns 1.
int pr_ATKinfo(int x, int y, CHARACTER* actor, const short* targets, short count, int preview);
