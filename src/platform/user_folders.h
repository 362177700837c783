// The user's own folders, by the XDG rules, where the game keeps what its own folder cannot hold:
// "morvale2" in the data folder (saves, achievements, a log that has nowhere else to go) and in the
// configuration folder (settings). None of this allocates, so the log can use it before the heap.
#pragma once

#include <cstddef>

enum class UserFolder { kData, kConfig };

/// "$XDG_DATA_HOME/morvale2", else "$HOME/.local/share/morvale2"; "$XDG_CONFIG_HOME/morvale2", else
/// "$HOME/.config/morvale2". A relative XDG path or home counts as unset. False when there is
/// neither a variable nor a home, or the path does not fit in `size` bytes.
bool userFolderPath(UserFolder folder, char* path, std::size_t size);

/// Makes the folder and the ones above it that are missing. False when it is still not a folder.
bool makeFolders(const char* path);

/// Whether this process may make and replace files in the folder, with its effective rights.
bool canWriteIn(const char* folder);
