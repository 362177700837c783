// The rules' runs of ids are declared with the ids themselves.
#pragma once

#include "records/id_range.h"
