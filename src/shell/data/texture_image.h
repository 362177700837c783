// Textures made from the members of an archive. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file/archive.h"

class clsTxp;

/// Opens an archive of the game's data and waits for it. Null, with a log line, when it is missing.
intrusive_ptr<CFileArc> readArchive(const char* path);

/// A texture that owns a copy of the member. Null for a null archive and, with a log line, for a
/// member that is missing or damaged.
std::shared_ptr<clsTxp> loadArchivedTexture(const CFileArc* archive, const char* member);

/// The numbered textures of an archive that stays open. Each is read when it is first asked for: a
/// sitting shows few of them, and all together would take several times the rest of the game's
/// memory.
class ArchivedTextures {
 public:
  ~ArchivedTextures() { close(); }

  /// A missing archive is logged, and has no textures.
  void open(const char* path);
  void close();
  bool isOpen() const { return archive_ != nullptr; }

  /// Gives a member its number. One that the archive lacks is logged.
  void list(int id, const char* member);
  /// Null for a number that is not listed and, with one log line, for a damaged member.
  clsTxp* find(int id) const;

  /// A copy of a member that is no texture, empty when it is missing.
  std::vector<std::uint8_t> read(const char* member) const;

 private:
  struct Entry {
    std::string unreadMember;
    std::shared_ptr<clsTxp> texture;
  };

  intrusive_ptr<CFileArcSound> archive_;
  mutable std::unordered_map<int, Entry> entries_;
};
