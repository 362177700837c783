// The program heap is never started here, so that every block has AddressSanitizer's guard zones.
#include <algorithm>
#include <cstring>

#include "fuzz/readers.h"
#include "library/pack/lzss.h"
#include "library/pack/pack_directory.h"
#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "platform/codec/imy.h"
#include "platform/codec/run_length.h"
#include "platform/file/archive.h"
#include "platform/file/data_index.h"
#include "shell/data/boot_data.h"
#include "shell/data/save_container.h"
#include "support/system/file_system.h"

namespace fuzz {
namespace {

/// Where the caller provides the room, larger outputs would only slow the search.
constexpr unsigned kLargestOutput = 1 << 18;

// Set by prepareFiles, which must run before writeFile or readIndex, and kept until the process
// ends.
test::FileSystem* files;

// Starts the manager anew over the input as DATA.DAT. The index is also loaded separately, to
// learn the names that are then opened through the manager.
void readIndex(Bytes& file) {
  writeFile("DATA.DAT", file);
  CFileMgrMlt& manager = files->start(false);
  CFileMgrMlt::CFsDat index;
  if (!index.load(manager.pathOf("DATA.DAT"), "DATA.DAT")) return;
  for (const auto& entry : index.entries) {
    const auto member = manager.openMlt(entry.name.c_str());
    if (!member) continue;
    // Opening must finish before the size is asked for, and the asynchronous load must finish
    // before the member is released at the end of the turn.
    member->wait();
    if (member->size() <= kLargestOutput) member->load(FILE_WAIT_ASYNC);
    member->wait();
  }
}

void readArchive(Bytes& file) {
  const intrusive_ptr<CFileArc> archive(new CFileArc(file.data(), file.size()));
  // The first position that yields null ends the walk.
  for (int pos = 0; archive->getDirect(pos); ++pos) {
    touch(archive->getDirect(pos), archive->sizeDirect(pos));
    archive->index(archive->nameDirect(pos));
    archive->getIndex(pos);
  }
}

void readPack(Bytes& file) {
  PackDirectory directory;
  // The callback copies without a check of its own, so load() has to keep to the size it was
  // given. A read beyond the input shows up in AddressSanitizer.
  directory.load("pack", file.size(), [&](std::size_t offset, void* to, std::size_t size) {
    return std::memcpy(to, file.data() + offset, size) != nullptr;
  });
  for (const pack::Entry& entry : directory.entries()) {
    if (entry.offset != pack::kAbsent) touch(file.data() + entry.offset, entry.size);
    directory.find(entry.name);
  }
}

// Decodes the input twice, once in one go and once in slices of 100 tokens, because the sliced
// decoder has to carry its state from call to call.
void readLzss(Bytes& file) {
  constexpr int kTokensAtOnce = 100;
  decodeLzsFile(file, "whole");
  AnimeDataDecode sliced;
  if (!DecodeAnimeData_Init(sliced, file, "sliced")) return;
  while (!DecodeAnimeData_Main(sliced, kTokensAtOnce)) continue;
}

void readBootData(Bytes& plain) {
  // The input is compressed here first, so the search changes the directory itself and does not
  // get stuck on broken compression.
  if (!sDecodeStartData(lzss::encodeFile(plain))) return;
  for (const char* name : {"", "a", "char.dat"}) {
    touch(startMember(name).data(), startMember(name).size());
  }
}

void readLayers(Bytes& file) {
  if (!readContainer(file.data(), file.size() ? file.size() : 1)) return;
  CCompress(file.data(), 0).decode(nullptr);
  unsigned char* plain = nullptr;
  unsigned size = 0;
  CCompress::autoDec(file.data(), file.size(), plain, size, kLargestOutput);
  // Frees the output on return.
  const HeapBytes owner(plain);
}

void readRuns(Bytes& file) {
  const int size = NRlCnv::getDecSize(file.data(), file.size());
  // The size comes from the input, so zero, negative and very large values are turned away before
  // a buffer is made from it.
  if (size > 0 && size <= int{kLargestOutput}) {
    NRlCnv::decode(file.data(), Bytes(size).data(), file.size());
  }
}

void readImy(Bytes& file) {
  const auto header = ByteReader(file).read<compressed::ImyHeader>();
  // The product is formed in unsigned arithmetic. A pitch of 1024 with a height of 256 gives
  // 262144 and is just accepted; a height of 257 is not.
  const unsigned size = unsigned{header.pitch} * header.height;
  if (size == 0 || size > kLargestOutput) return;
  imy_decode(Bytes(size).data(), file.data(), header.pitch, header.height, file.size());
}

void readChunks(Bytes& file) {
  // Smaller than the 700 bytes that the sample streams unpack to, so those samples already test
  // running out of room.
  Bytes plain(600);
  GZ_EXPAND_CB_PARAM request{plain.data(), file.data(), 3, static_cast<unsigned>(plain.size()),
                             static_cast<unsigned>(file.size())};
  CFile::s_gzExpand(&request);
}

void readWrapping(Bytes& file) {
  void* plain = nullptr;
  unsigned size = 0;
  NEncrypt::decryptMem(plain, size, file.data(), file.size());
  const HeapBytes owner(static_cast<std::uint8_t*>(plain));
  touch(plain, size);
}

// Readers without a third entry keep the default preparation, which does nothing.
const Reader kReaders[] = {
    {"index", readIndex, prepareFiles},
    {"archive", readArchive, prepareFiles},
    {"pack", readPack},
    {"lzss", readLzss},
    {"boot", readBootData},
    {"layers", readLayers},
    {"runs", readRuns},
    {"imy", readImy},
    {"chunks", readChunks},
    {"wrapping", readWrapping},
};

}  // namespace

std::span<const Reader> storageReaders() { return kReaders; }

void prepareFiles() {
  files = new test::FileSystem;
  files->start(false);
}

void writeFile(const char* name, ByteSpan bytes) {
  files->write(name, {bytes.begin(), bytes.end()});
}

}  // namespace fuzz
