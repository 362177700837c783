// The words on screen: data/texts/*.csv, lines of id,kName,"Text".
#pragma once

#include "datagen/core/plan.h"
#include "datagen/texts/every_text.h"

namespace datagen {

/// Defines the names of the kind "text", and makes the string list and InProgramTxtDB.dat.
void planTexts(Plan& plan);

/// The texts of data/texts/ in that language, for visitEveryText.
void visitInProgramTexts(Language language, const VisitText& visit);

}  // namespace datagen
