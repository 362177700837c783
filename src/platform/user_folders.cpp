#include "platform/user_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kGameName[] = "morvale2";
constexpr std::size_t kLongestPath = 4096;

struct Convention {
  const char* variable;
  const char* belowHome;
};

constexpr Convention kConventions[] = {
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_CONFIG_HOME", ".config"},
};

bool isFolder(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool fits(int written, std::size_t size) { return written > 0 && std::size_t(written) < size; }

}  // namespace

bool userFolderPath(UserFolder folder, char* path, std::size_t size) {
  const Convention& convention = kConventions[static_cast<int>(folder)];
  const char* const base = std::getenv(convention.variable);
  if (base && base[0] == '/')
    return fits(std::snprintf(path, size, "%s/%s", base, kGameName), size);
  // A relative home would be taken from wherever the game was started.
  const char* const home = std::getenv("HOME");
  if (!home || home[0] != '/') return false;
  return fits(std::snprintf(path, size, "%s/%s/%s", home, convention.belowHome, kGameName), size);
}

bool makeFolders(const char* path) {
  char partial[kLongestPath];
  if (!fits(std::snprintf(partial, sizeof partial, "%s", path), sizeof partial)) return false;
  // Each slash after the first character ends a folder above the last one.
  for (char* slash = std::strchr(partial + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    if (::mkdir(partial, 0700) != 0 && errno != EEXIST) return false;
    *slash = '/';
  }
  if (::mkdir(partial, 0700) != 0 && errno != EEXIST) return false;
  return isFolder(partial);
}

bool canWriteIn(const char* folder) {
  return ::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) == 0;
}
