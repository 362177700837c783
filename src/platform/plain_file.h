// Opening a file that the game reads or writes by name, where someone may have left a named pipe,
// a device or a folder in its place. Such a thing is refused at once instead of waiting for a
// writer or a reader that never comes. Any thread; only readPlainFile allocates.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <string>

/// What errno holds after a refusal for the kind of file.
inline constexpr int kNotAPlainFile = EINVAL;

/// open(2) that never waits: -1 with errno kNotAPlainFile when `path` (or what a link there leads
/// to) is not a regular file, and with open's own errno when it cannot be opened.
int openPlainFile(const char* path, int flags, mode_t mode = 0666);

/// fopen(3) over openPlainFile; `mode` is one of "r", "w", "a", each with "b" or "t" allowed.
std::FILE* openPlainStream(const char* path, const char* mode);

/// The whole file. False with errno set when it cannot be opened or read to its end.
bool readPlainFile(const char* path, std::string& contents);

/// strerror, but saying what a refusal of openPlainFile means.
const char* openFailure(int error);
