// The talk compiler: statements into a talk's text and control codes. It wraps and pages the words
// and opens and closes the window, so that a source holds only what is said and what happens.
#pragma once

#include <functional>

#include "datagen/scripts/events.h"

namespace datagen::scene {

/// Files the code of an event without a name and returns its id.
using AddEvent = std::function<int(Bytes code)>;

/// Each run of statements that are not a talk's own becomes an event, which the talk waits for.
Bytes compileTalk(const Block& statements, Context& context, const AddEvent& addEvent);

}  // namespace datagen::scene
