// The words on screen: data/texts/*.csv, lines of id,kName,"Text".
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

/// Defines the names of the kind "text", and makes the string list and InProgramTxtDB.dat.
void planTexts(Plan& plan);

}  // namespace datagen
