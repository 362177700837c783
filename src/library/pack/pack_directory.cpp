/*
 * Holds a pack's header and entries in one block, exactly as read, and derives the entry count
 * from the block's length.
 */
#include "library/pack/pack_directory.h"

#include <algorithm>

#include "library/names.h"
#include "platform/log.h"
#include "records/byte_reader.h"

std::span<const pack::Entry> PackDirectory::entries() const {
  if (!block_) return {};
  const auto list = block_.bytes().subspan(sizeof(pack::Header));
  return {reinterpret_cast<const pack::Entry*>(list.data()), list.size() / sizeof(pack::Entry)};
}

const pack::Entry* PackDirectory::find(const char* name) const {
  for (const pack::Entry& entry : entries()) {
    // The first match wins, so an entry "anm" hides a later "anm0012.lzs".
    if (strcmp_careless(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

bool PackDirectory::allocate(const pack::Header& header, std::size_t packSize) {
  // The directory must fit the pack before memory is taken for it, so a damaged count cannot ask
  // for a huge block.
  if (!header.isValid() || pack::directorySize(header.memberCount) > packSize) return false;
  block_ = HeapBlock(pack::directorySize(header.memberCount));
  return static_cast<bool>(block_);
}

bool PackDirectory::membersFit(std::size_t packSize) const {
  return std::ranges::all_of(entries(), [packSize](const pack::Entry& entry) {
    const bool terminated = fieldText(entry.name).size() < sizeof entry.name;
    // In a pack of 1000 bytes, 100 bytes at 900 fit and 101 do not.
    const bool inside = std::size_t{entry.offset} + entry.size <= packSize;
    return terminated && (inside || entry.offset == pack::kAbsent);
  });
}

void PackDirectory::refuse(const char* name) {
  err_printf("The pack %s is missing or damaged.\n", name);
  clear();
}
