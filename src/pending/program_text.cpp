/*
 * Gives every number the same static string, never null.
 */
#include "shell/text/program_text.h"

const char* GetInProgramText(int) { return ""; }
