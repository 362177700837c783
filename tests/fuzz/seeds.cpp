// First inputs: the small files of the built data, and samples of the formats that it does not use.
#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "fuzz/readers.h"
#include "library/pack/lzss.h"
#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "platform/codec/run_length.h"
#include "records/formats/containers/archive.h"
#include "records/formats/containers/boot_data.h"
#include "records/formats/containers/data_index.h"
#include "records/formats/containers/pack.h"
#include "shell/data/save_container.h"
#include "support/data/model_bytes.h"
#include "support/system/folders.h"

namespace fuzz {
namespace {

// The most files written for one reader.
constexpr std::size_t kSeedsOfAKind = 12;
/// Of each pack, to keep the start quick.
constexpr int kMembersOpened = 6;

// Joins the raw bytes of the records in argument order, with nothing added between them. Padding
// inside a record is copied too, so the records must be laid out just as the format wants.
template <typename... Records>
Bytes bytesOf(const Records&... records) {
  Bytes all;
  for (const ByteSpan part : {bytesAt(&records, sizeof records)...}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Taking the left side by value lets a chain of additions grow one buffer without changing its
// operands.
Bytes operator+(Bytes left, ByteSpan right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

/// Which reader takes a file, by a part of its name. The first match holds.
std::string_view readerFor(std::string name) {
  // Order matters where a name fits twice: ".datpsp" contains ".dat" and must come before it, and
  // "talk.dat" goes to "talk" because ".dat" is last.
  constexpr std::pair<const char*, const char*> kKinds[] = {
      {".lzs", "lzss"}, {".txp", "txp"},      {".psp3d", "model"}, {".datpsp", "resources"},
      {".mda", "map"},  {"pack", "pack"},     {"anm", "bank"},     {"script", "script"},
      {"talk", "talk"}, {"fontdata", "font"}, {"msg_", "archive"}, {"mdr_ar", "pieces"},
      {".dat", "table"}};
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  for (const auto& [part, reader] : kKinds) {
    if (name.find(part) != name.npos) return reader;
  }
  return "";
}

// Gathers seeds for one reader. All samples and files pass through add(), which drops those meant
// for other readers, so the callers need not know which reader was asked for.
class Seeds {
 public:
  // Only a view of the name is kept, so the caller's text must outlive this object.
  explicit Seeds(std::string_view reader) : reader_(reader) {}

  void addSamples();
  void addBuiltData();

  /// The smallest ones, which are the quickest to search from.
  void write(const std::filesystem::path& folder) const {
    std::size_t count = 0;
    // The map is ordered by size, so the walk starts at the smallest seed and stops after seed12.
    for (const auto& [size, seed] : bySize_) {
      if (++count > kSeedsOfAKind) break;
      std::ofstream(folder / ("seed" + std::to_string(count)), std::ios::binary)
          .write(reinterpret_cast<const char*>(seed.data()), seed.size());
    }
  }

 private:
  void add(std::string_view reader, ByteSpan seed) {
    // emplace keeps what is already there, so the first seed of a given size wins and later ones
    // of that size are dropped.
    if (reader == reader_) bySize_.emplace(seed.size(), Bytes(seed.begin(), seed.end()));
  }
  void addStream(std::string_view reader, ByteSpan stream);
  void addFile(std::string name, ByteSpan file);
  void addPackMembers(ByteSpan file);
  void addDirectoryMembers(ByteSpan file);

  std::string_view reader_;
  std::map<std::size_t, Bytes> bySize_;  ///< One of each size, for variety.
};

// Offers the file itself, then opens it if it is a pack or is compressed and offers what is
// inside. Members come back through here, so nested containers are followed down.
void Seeds::addFile(std::string name, ByteSpan file) {
  const std::string_view reader = readerFor(name);
  add(reader, file);
  if (reader == "pack") addPackMembers(file);
  if (reader != "lzss") return;
  const HeapBlock plain = decodeLzsFile(file, name.c_str());
  // These hold a directory once unpacked, so their members are offered instead of the whole. The
  // comparison is case-sensitive, unlike readerFor.
  if (name.starts_with("START") || name.starts_with("mp"))
    return addDirectoryMembers(plain.bytes());
  // std::size counts the terminating zero, so it is 4 and also covers the dot: "a.txp.lzs" becomes
  // "a.txp", which then goes to the "txp" reader.
  addFile(name.substr(0, name.size() - std::size("lzs")), plain.bytes());
}

void Seeds::addPackMembers(ByteSpan file) {
  ByteReader reader(file);
  // Absent entries count towards the limit too, so fewer than six members may be offered.
  const int count = std::min(reader.read<pack::Header>().memberCount, kMembersOpened);
  for (int i = 0; i < count; ++i) {
    const auto entry = reader.read<pack::Entry>();
    if (entry.offset != pack::kAbsent) addFile(entry.name, file.subspan(entry.offset, entry.size));
  }
}

/// Maps and the boot files have the same directory.
void Seeds::addDirectoryMembers(ByteSpan file) {
  ByteReader reader(file);
  const int count = reader.read<BootDataHeader>().count;
  // Member offsets count from the end of the entry table, which follows the header directly.
  const ByteSpan members = file.subspan(reader.position() + count * sizeof(BootDataEntry));
  // An entry stores only where its member ends; the start is the end of the one before. Ends of 4
  // and 10 give the ranges 0 to 4 and 4 to 10.
  for (int i = 0, start = 0; i < count; ++i) {
    const auto entry = reader.read<BootDataEntry>();
    addFile(entry.name, members.subspan(start, entry.end - start));
    start = entry.end;
  }
}

void Seeds::addBuiltData() {
  // 32 MiB. Files of this size or more are passed over without being read.
  constexpr std::size_t kLargestFile = 1 << 25;
  std::ifstream data(test::gameDir() / "DATA.DAT", std::ios::binary);
  if (!data) throw std::runtime_error("the game's data has not been built");
  const auto read = [&data](std::size_t offset, std::size_t size) {
    Bytes bytes(size);
    data.seekg(offset).read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
  };
  using Entry = data_index::PlatformEntry;
  // The temporary bytes live until the end of this statement, long enough for the header to be
  // copied out. The table below is read over many steps and so needs a name.
  const auto header = ByteReader(read(0, sizeof(data_index::Header))).read<data_index::Header>();
  const Bytes table = read(data_index::kShortHeaderSize, header.count * sizeof(Entry));
  for (ByteReader reader(table); reader.remaining();) {
    const auto entry = reader.read<Entry>();
    if (entry.storedSize < kLargestFile) addFile(entry.name, read(entry.offset, entry.storedSize));
  }
}

/// A compressed stream, also as a chunked entry and in an index.
void Seeds::addStream(std::string_view reader, ByteSpan stream) {
  using namespace data_index;
  // The stream follows the header and a single int, and that int holds this very offset.
  constexpr int kStreamOffset = sizeof(ChunkedHeader) + sizeof(int);
  const Bytes chunked = bytesOf(ChunkedHeader{1, kSingleStream}, kStreamOffset) + stream;
  add(reader, stream);
  add("chunks", chunked);
  // The entry's offset counts the short header and this one entry, so the pieces must be joined in
  // the order used below, with the chunked data last.
  const PlatformEntry entry{"A", 16, chunked.size(), kShortHeaderSize + sizeof entry};
  add("index", Bytes() + bytesAt(kPlatformMagic.data(), kPlatformMagic.size()) +
                   bytesOf(std::uint64_t{1}, entry) + chunked);
}

void Seeds::addSamples() {
  Bytes plain;
  // Runs of nine equal bytes that cycle through 0 to 4, so the pattern repeats every 45 bytes.
  // This gives the encoders both runs and repeats to work on.
  for (int i = 0; i < 700; ++i) plain.push_back(i / 9 % 5);
  for (const char* methods : {"R", "S", "S2", "H", "RSH"}) {
    CCompress layers(plain.data(), plain.size());
    layers.encode(methods);
    addStream("layers", bytesAt(layers.container(), layers.containerSize()));
  }
  void* made = nullptr;
  unsigned size = 0;
  NRlCnv::encode(plain.data(), plain.size(), made, size);
  addStream("runs", bytesAt(made, size));
  // The next encoder stores a new block in the same pointer, so this one must be freed first.
  GmemHeap_free(made);
  NEncrypt::encryptMem(made, size, plain.data(), plain.size());
  add("wrapping", bytesAt(made, size));
  GmemHeap_free(made);
  for (const std::uint8_t flags : {0x10, 0x11, 0x12}) {
    addStream("imy", bytesOf(compressed::ImyHeader{"IMY", 0, 16, flags, 8, 4, 0}, 32) + plain);
  }
  // The default seed makes the noise the same on every run.
  std::mt19937 random;
  for (const int size : {32, 256, 1024, 4096}) {
    Bytes noise(size);
    // std::ref advances the one generator. A copy would make each size begin with the same bytes.
    // For "save", which uses four bytes a change, 32 bytes make 8 changes.
    std::ranges::generate(noise, std::ref(random));
    add("save", noise);
    add("settings", noise);
  }
  const std::string model = test::squareModel(
      2, test::modelPart(0, 1, test::modelKey(0, 300, 0, 100, 0)) +
             test::modelPart(0xFFFF, 0xFFFF,
                             test::modelKey(0, 0, 0, 200, 1) + test::modelKey(10, 900, 0, 200, 0)));
  add("model", bytesAt(model.data(), model.size()));
  // The member is the int 0 at the end: four bytes, to match the entry's end of 4.
  add("boot", bytesOf(BootDataHeader{1}, BootDataEntry{4, "char.dat"}, 0));
  add("tga", Bytes{0, 0, 2, 0, 0, 0, 0, 32, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28} + plain);
  add("tga", Bytes{2, 1, 1, 0, 0, 4, 0, 24, 0, 0, 0, 0, 16, 0, 8, 0, 8, 0, 'i', 'd'} + plain);
}

}  // namespace

void writeSeeds(std::string_view reader, const char* folder) {
  Seeds seeds(reader);
  // Samples go first so that they hold their sizes against files of the built data. Writing comes
  // last, so if that data is missing the exception leaves no seeds at all.
  seeds.addSamples();
  seeds.addBuiltData();
  seeds.write(folder);
}

}  // namespace fuzz
