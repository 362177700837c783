/*
 * Connects the readers to libFuzzer: one is chosen by name when the process starts and then gets
 * every input. A mutator of its own keeps most of a file's structure in place.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "fuzz/readers.h"

namespace {

const fuzz::Reader* chosen;

std::vector<const fuzz::Reader*> allReaders() {
  std::vector<const fuzz::Reader*> all;
  for (const auto group : {fuzz::storageReaders(), fuzz::contentReaders(), fuzz::playedReaders()}) {
    for (const fuzz::Reader& reader : group) all.push_back(&reader);
  }
  return all;
}

}  // namespace

/// Without a known reader, lists them all.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* const name = std::getenv("MORVALE_READER");
  for (const fuzz::Reader* reader : allReaders()) {
    if (name && reader->name == name) chosen = reader;
  }
  if (!chosen) {
    for (const fuzz::Reader* reader : allReaders()) std::puts(reader->name.data());
    // Listing the names on request is a success, but an unknown name is a failure.
    std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  // A reader was found, so the name cannot be null here.
  if (const char* const folder = std::getenv("MORVALE_SEEDS")) fuzz::writeSeeds(name, folder);
  chosen->prepare();
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

/// Most of a file is pixels, and moving bytes spoils all its offsets. So every other mutation only
/// overwrites a field with an awkward number, and favours the headers and tables at the front.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t room, unsigned seed) {
  constexpr std::uint32_t kAwkward[] = {0,      1,          2,          0x7F,       0x80,
                                        0x7FFF, 0x8000,     0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                                        0x100,  0x7F800000, 0x7FC00000, 0x7F7FFFFF, 0xFFFFFFFE};
  constexpr std::size_t kMostGrowth = 64;
  std::minstd_rand random(seed);
  // Fewer than four bytes could not hold the widest field, and reach / width below could become 0,
  // which the remainder must not divide by.
  if (size < sizeof(std::uint32_t) || random() % 2) {
    return LLVMFuzzerMutate(data, size, std::min(room, size + kMostGrowth));
  }
  const std::size_t width = 1 << random() % 3;
  // The reach is 64 bytes doubled up to 13 times, each step equally likely, so the front is hit
  // far more often than the end.
  const std::size_t reach = std::min(size, std::size_t{64} << random() % 14);
  // Places are multiples of the width and end within the reach: with 10 bytes and a width of 4,
  // only 0 and 4 are possible.
  const std::size_t place = random() % (reach / width) * width;
  std::memcpy(data + place, &kAwkward[random() % std::size(kAwkward)], width);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Readers may change the bytes, which libFuzzer forbids for its own, so each run gets a copy of
  // exactly the input's size.
  fuzz::Bytes file(data, data + size);
  chosen->read(file);
  return 0;
}
