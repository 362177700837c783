// The pieces that floors are built from.
#pragma once

void RM_Init();
