// The movies: slow pans over the campaign's own pictures, with captions and music.
// Sources: data/movies/.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

void planMovies(Plan& plan);

}  // namespace datagen
