// One loaded data index (records/formats/containers/data_index.h). It never changes once loaded, so
// any thread may look names up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/file_manager.h"
#include "records/formats/containers/data_index.h"

/// An entry of any of the three table formats.
struct CFileMgrMlt::Listing {
  std::string name;
  std::uint64_t hash = 0;
  std::uint64_t expandedSize = 0;  ///< 0 when the bytes are stored as they are.
  std::uint64_t storedSize = 0;
  std::uint64_t offset = 0;
};

class CFileMgrMlt::CFsDat {
 public:
  enum class Kind : std::uint32_t { kPlatform = 0, kFull = 1, kHandheld = 10 };

  CFsDat() = default;
  ~CFsDat();
  CFsDat(const CFsDat&) = delete;
  CFsDat& operator=(const CFsDat&) = delete;

  /// False when the file is missing, or damaged (which is logged).
  bool load(const std::string& path, const char* name);
  /// The position of an upper-case name in the table, or -1.
  int find(const char* name) const;

  std::array<int, 3> descriptors = {-1, -1, -1};
  std::vector<Listing> entries;

 private:
  bool openDescriptors(const std::string& path);
  bool readTable(const char* name);
  template <typename Entry>
  bool readNamedEntries(std::uint32_t count);
  bool readHashedEntries(const data_index::Header& header);
  bool entriesLieWithin() const;
  template <typename T>
  bool readArray(std::vector<T>& array, std::uint32_t count, std::uint64_t offset) const;
  int findByHash(std::string_view name) const;
  /// Orders an entry against a name, or against a hash in the full format, as lookups do.
  int compare(const Listing& entry, const char* name, std::uint64_t hash = 0) const;
  /// The position of the first entry that sorts before the one ahead of it, or the count.
  std::size_t firstOutOfOrder() const;

  Kind kind_ = Kind::kPlatform;
};
