// The words that the game shows, by id.
#pragma once

/// Never null: an id without a text gives an empty one. It stays valid for the life of the process.
const char* GetInProgramText(int id);
