/*
 * Tests the file manager from the index files on disk up to handles, queued requests, archives and
 * the cache. Cases write index images and loose files into a folder, call start, then open files
 * and compare what comes back. A start must follow the write of an index, since indexes are read
 * there. Some cases start with false, so that requests are served within the call and callbacks
 * wait for run; others leave the work to the manager and wait on the handle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "platform/memory/program_heap.h"
#include "shell/game_config.h"
#include "support/data/byte_builder.h"
#include "support/system/file_system.h"
#include "support/system/log_capture.h"

namespace {

using namespace std::string_literals;
using namespace test;
using FileRef = CFileMgrMlt::FileRef;

// The header takes 16 bytes and its one entry 64, so the stored bytes begin at 80. An expanded
// size of 0 marks an entry kept as it is; any other value means that it is read through the chunk
// decoder.
std::string platformIndex(const std::string& name, const std::string& stored, int expanded = 0) {
  return "PS3FS_V1" + le64(1) + padded(name, 40) + le64(expanded) + le64(stored.size()) + le64(80) +
         stored;
}

/// Entries in the order given, which must be the sorted one.
std::string platformIndex(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string table = "PS3FS_V1" + le64(entries.size());
  std::string bytes;
  for (const auto& [name, stored] : entries) {
    // Each offset counts the header, the whole table and the bytes gathered so far, so the table
    // can be written before the data is complete.
    table += padded(name, 40) + le64(0) + le64(stored.size()) +
             le64(16 + 64 * entries.size() + bytes.size());
    bytes += stored;
  }
  return table + bytes;
}

/// ZZZA holds "x" and AAAZ "yz".
std::string handheldIndex() {
  // Two entries of 52 bytes after the header put the data at 120. ZZZA stands first although Z
  // comes after A, because the lookup order does not go by first letters.
  return "PSPFS_V1" + le64(2) + padded("ZZZA", 40) + le32(0) + le32(1) + le32(120) +
         padded("AAAZ", 40) + le32(0) + le32(2) + le32(121) + "xyz";
}

/// A holds "full".
std::string fullIndex(int nameOffset = 0) {
  // The header of 48 bytes is followed by one entry of 48, the names at 96 and the data at 98. The
  // name table has two bytes, so a name offset of 2 lies just outside it.
  return "FAFULLFS" + le64(1) + le64(96) + le64(2) + le64(48) + le64(0) + le64(0xEEDF71372A8BA214) +
         le64(nameOffset) + le64(0) + le64(4) + le64(98) + le64(0) + "A\0full"s;
}

// Stores the number of chunks, the expanded size of a chunk and one offset for each. Offsets count
// from the start of this block, so the first chunk of three begins at 8 + 12 = 20.
std::string chunked(std::uint32_t divSize, const std::vector<std::string>& streams) {
  std::string table = le32(streams.size()) + le32(divSize);
  std::string body;
  for (const std::string& stream : streams) {
    table += le32(8 + 4 * streams.size() + body.size());
    body += stream;
  }
  return table + body;
}

// Bypasses the cache unless told otherwise, because cases rewrite files under the same name and
// must see the new bytes.
std::string contents(const char* name, ECacheMode cacheMode = kCacheBypass) {
  const FileRef file =
      g_pFileMgr->openMlt(name, kDeviceData, kAccessRead, FILE_WAIT_ASYNC, cacheMode);
  if (!file) return "missing";
  file->load(FILE_WAIT_ASYNC);
  // The buffer and size may be used only after the wait, since the load was merely queued.
  file->wait();
  return {static_cast<const char*>(file->buf_), file->size()};
}

std::string range(const FileRef& file, int offset, unsigned size,
                  EFileWaitMode mode = FILE_WAIT_SYNC) {
  // Dots mark the bytes that a read leaves alone, which tells them apart from bytes it sets to
  // zero.
  std::string bytes(size, '.');
  file->read(bytes.data(), offset, size, mode);
  file->wait();
  return bytes;
}

void count(void* counter) { ++*static_cast<int*>(counter); }

class Files : public testing::Test, public FileSystem {};

TEST_F(Files, EveryIndexFormatServesItsEntries) {
  const std::tuple<std::string, const char*, const char*> cases[] = {
      {platformIndex("NAME.BIN", "flat"), "Name.bin", "flat"},
      {handheldIndex(), "zzza", "x"},
      {handheldIndex(), "aaaz", "yz"},
      {fullIndex(), "a", "full"},
  };
  for (const auto& [index, name, expected] : cases) {
    write("DATA.DAT", index);
    // A new start for each case, so that the index just written replaces the one before.
    start();
    EXPECT_EQ(contents(name), expected);
    EXPECT_EQ(contents("other"), "missing");
  }
}

TEST_F(Files, TheFirstIndexWinsAndADamagedOneIsLeftOut) {
  write("SUB_DATA.DAT", platformIndex("A", "second"));
  write("A", "loose");
  const std::string first = platformIndex("A", "first");
  // The cuts hit the entry table at 60, the last data byte, the long header at 40 and the name
  // table at 97. Each must bring in the second index as a whole, and not the loose file.
  const std::pair<std::string, const char*> cases[] = {
      {first, "first"},
      {first.substr(0, 60), "second"},
      {first.substr(0, first.size() - 1), "second"},
      {fullIndex().substr(0, 100), "second"},
      {"PS3FS_V1" + le64(0xFFFFFF), "second"},
      {fullIndex().substr(0, 40), "second"},
      {fullIndex().substr(0, 97), "second"},
      {fullIndex(2), "second"},
      {"PSPFS_V1" + le64(2) + padded("A", 52), "second"},
      {"OTHER_V1" + first.substr(8), "second"},
      {"", "second"},
  };
  for (const auto& [index, expected] : cases) {
    write("DATA.DAT", index);
    start();
    EXPECT_EQ(contents("A"), expected);
  }
  std::filesystem::remove(folder() / "DATA.DAT");
  std::filesystem::create_directory(folder() / "DATA.DAT");
  // A folder in place of the index must not stop the start. The loose file has five bytes and
  // seven are read, so the last two come back as zeros.
  EXPECT_EQ(range(start().openMlt("A", kDeviceFirst), 0, 7), "loose\0\0"s);
}

TEST_F(Files, AnIndexOutOfOrderIsLeftOutAndNamed) {
  // Each table lists A first and then two entries the wrong way round, so that a search by halves
  // still finds A.
  const auto platform = [](const std::string& name) {
    // Three entries of 64 bytes after the header put the shared data byte at 16 + 192 = 208.
    return padded(name, 40) + le64(0) + le64(1) + le64(208);
  };
  const auto handheld = [](const std::string& name) {
    // Three entries of 52 bytes put it at 16 + 156 = 172.
    return padded(name, 40) + le32(0) + le32(1) + le32(172);
  };
  // The hashes of A, C and B end in 0x14, 0x16 and 0x17.
  const auto full = [](char name, int nameOffset) {
    // Names of one letter differ only in the low bits of their hash, so the known hash of A gives
    // the others by exclusive or. The names end at 198, where the data byte lies.
    const std::uint64_t hash = 0xEEDF71372A8BA214 ^ static_cast<std::uint64_t>(name ^ 'A');
    return le64(hash) + le64(nameOffset) + le64(0) + le64(1) + le64(198) + le64(0);
  };
  // The entry in the message counts from 0, so entry 2 is the third. Hashes decide in the last
  // format, which is why the alphabetical order A, B, C is wrong there.
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"platform", "PS3FS_V1" + le64(3) + platform("A") + platform("C") + platform("B") + "u", "B"},
      {"handheld", "PSPFS_V1" + le64(3) + handheld("A") + handheld("C") + handheld("B") + "u", "B"},
      {"full",
       "FAFULLFS" + le64(3) + le64(192) + le64(6) + le64(48) + le64(0) + full('A', 0) +
           full('B', 2) + full('C', 4) + "A\0B\0C\0u"s,
       "C"},
  };
  write("SUB_DATA.DAT", platformIndex("A", "second"));
  for (const auto& [format, index, misplaced] : cases) {
    write("DATA.DAT", index);
    const std::string log = loggedBy([&] { start(); });
    EXPECT_EQ(contents("A"), "second") << format;
    EXPECT_THAT(log,
                testing::HasSubstr("DATA.DAT is damaged: its table is out of order at entry 2 ("s +
                                   misplaced + "), and is left out.\n"))
        << format;
  }
}

TEST_F(Files, AnOpenTakesTheIndexForReadingAndTheLooseFileOtherwise) {
  write("DATA.DAT", platformIndex("A", "listed"));
  write("A", "loose");
  CFileMgrMlt& manager = start(false);

  const FileRef listed = manager.openMlt("a");
  EXPECT_EQ(std::tuple(listed->state_.load(), listed->imageIndex_ >= 0, listed->isBusy()),
            std::tuple(CFile::kOpen, true, false));
  const std::string missing = loggedBy([&] { EXPECT_EQ(manager.openMlt("b"), nullptr); });
  EXPECT_EQ(missing, "WARNING: Is not ready file---------------!!!!\n(b)");
  // A device number outside the known ones gives a null handle, even for a listed name.
  EXPECT_EQ(manager.openMlt("a", static_cast<EDeviceType>(6)), nullptr);

  // Writing creates or truncates the file beside the executable, listed or not.
  for (const char* name : {"A", "b"}) {
    const FileRef written =
        manager.openMlt(name, kDeviceData, kAccessWrite, FILE_WAIT_SYNC, kCacheBypass);
    ASSERT_NE(written, nullptr);
    // The size of A still comes from the index, six bytes for listed, although the loose file
    // beside it is now empty.
    EXPECT_EQ(std::tuple(written->state_.load(), written->imageIndex_, manager.getFileSize(name)),
              std::tuple(CFile::kOpen, -1, name == "A"s ? 6U : 0U));
    EXPECT_EQ(std::filesystem::file_size(folder() / name), 0U);
  }
  // A memory file may have no memory at all; it is then open with size 0.
  const FileRef memory = manager.openMem(nullptr, 0);
  EXPECT_EQ(std::tuple(memory->state_.load(), memory->size()), std::tuple(CFile::kMemory, 0U));
}

TEST_F(Files, JapanesePlayReadsTheJapaneseTwinOfAFileWhereThereIsOne) {
  write("DATA.DAT",
        platformIndex({{"JA/TALK.DAT", "hanashi"}, {"ONLY.DAT", "only"}, {"TALK.DAT", "talk"}}));
  write("film.ogm", "film");
  std::filesystem::create_directory(folder() / "ja");
  write("ja/film.ogm", "eiga");
  write("ja/only.dat", "loose twin of a listed file");
  // English has to come first. Its pass empties film.ogm through the write below, and the Japanese
  // pass reads the twin, which that write does not touch.
  for (const auto language : {kLanguageEnglish, kLanguageJapanese}) {
    CGameConfig config{SettingsRecord{}};
    config.setLanguageType(language);
    // The manager reads the language through this pointer. It points to a local object, so it is
    // cleared before the pass ends.
    CGameConfig::s_singleton = &config;
    CFileMgrMlt& manager = start(false);
    const bool japanese = language == kLanguageJapanese;
    EXPECT_EQ(contents("talk.dat"), japanese ? "hanashi" : "talk");
    EXPECT_EQ(manager.getFileSize("talk.dat"), japanese ? 7U : 4U);
    EXPECT_EQ(contents("film.ogm"), japanese ? "eiga" : "film");
    EXPECT_EQ(manager.readPathOf("film.ogm"),
              (folder() / (japanese ? "ja/film.ogm" : "film.ogm")).string());
    // A loose twin serves too, even for a file that the index lists.
    EXPECT_EQ(contents("only.dat"), japanese ? "loose twin of a listed file" : "only");
    // Writing never goes to the twin.
    const FileRef written =
        manager.openMlt("film.ogm", kDeviceData, kAccessWrite, FILE_WAIT_SYNC, kCacheBypass);
    ASSERT_NE(written, nullptr);
    EXPECT_STREQ(written->name_, "film.ogm");
    CGameConfig::s_singleton = nullptr;
  }
}

TEST_F(Files, CompressedEntriesExpandAcrossChunks) {
  const std::string runs = "QDRL_16\0"s + le64(4) + le16(0x4002) + "xy";
  const std::string imy = padded("IMY\0"s + le32(0) + le16(2) + "\1\x08" + le16(1), 32) + "!?";
  // Two chunks fill the four bytes given as chunk size and the last holds only two, which makes
  // the ten bytes declared in the index.
  const std::string stored = chunked(4, {container(4, 4, "\4abcd"), runs, imy});
  write("DATA.DAT", platformIndex("A", stored, 10));
  // A chunk size of all ones stands for a single chunk of whatever length the entry has.
  write("SUB_DATA.DAT", platformIndex("B", chunked(0xFFFFFFFF, {runs}), 4));
  CFileMgrMlt& manager = start();
  EXPECT_EQ(contents("A"), "abcdxyxy!?");
  // From offset 3 only seven of the nine bytes exist. The read crosses three chunks in three
  // different formats, and the dots show that it stops at the expanded end.
  EXPECT_EQ(range(manager.openMlt("A"), 3, 9, FILE_WAIT_ASYNC_HI), "dxyxy!?..");
  EXPECT_EQ(range(manager.openMlt("B"), 1, 2), "yx");
  // The size by name is the stored one, while reads go by the expanded size.
  EXPECT_EQ(manager.getFileSize("A"), stored.size());
}

TEST_F(Files, ADamagedCompressedEntryReadsAsZeros) {
  const std::string good = container(4, 4, "\4abcd");
  // Covers chunk sizes that are too large, zero or too small for the entry, chunks cut short or of
  // an unknown kind, and an offset beyond the stored bytes.
  for (const std::string& stored : {
           chunked(0x20001, {good}),
           chunked(0, {good}),
           chunked(2, {good}),
           chunked(4, {good.substr(0, 22)}),
           chunked(4, {"unknown stream"}),
           chunked(4, {"QDRL_16\0"s + le64(0x20001) + le16(0xBFFF) + "12345678"}),
           chunked(4, {"RWCMP_V1" + le32(3) + le32(8352) + le32(4) + std::string(1024, '\0')}),
           le32(1) + le32(4) + le32(9999),
       }) {
    write("DATA.DAT", platformIndex("A", stored, 4));
    CFileMgrMlt& manager = start();
    const std::string log =
        loggedBy([&] { EXPECT_EQ(range(manager.openMlt("A"), 0, 4), std::string(4, '\0')); });
    EXPECT_THAT(log, testing::HasSubstr("Cannot expand A\n"));
  }
}

TEST_F(Files, CallbacksWaitForThePumpAndCanBeWithdrawn) {
  write("a", "abc");
  CFileMgrMlt& manager = start(false);
  const FileRef file = manager.openMlt("a");
  int calls = 0;
  char byte = 0;
  file->read(&byte, 1, 1, FILE_WAIT_ASYNC, count, &calls);
  EXPECT_EQ(byte, 'b');
  // The byte is already there, yet the handle stays busy until run has delivered the callback.
  EXPECT_TRUE(file->isBusy());
  EXPECT_EQ(calls, 0);
  manager.run(false);
  EXPECT_EQ(calls, 1);

  file->read(&byte, 0, 1, FILE_WAIT_ASYNC, count, &calls);
  // Withdraws the callback only; the read itself has been done, and run has nothing left to call.
  manager.unRegistCallback(file, count);
  manager.run(false);
  file->read(&byte, 0, 1, FILE_WAIT_ASYNC, count, &calls);
  // Cancelling ends the busy state at once and drops the pending callback, so the count stays at
  // 1.
  manager.cmdForceCancel(file);
  EXPECT_FALSE(file->isBusy());
  manager.run(false);
  EXPECT_EQ(calls, 1);
}

TEST_F(Files, MoreRequestsThanARingHoldsAreAllServed) {
  write("a", "abc");
  const FileRef file = start().openMlt("a");
  int calls = 0;
  for (int i = 0; i < 5000; ++i) {
    file->registCallBack(FILE_WAIT_ASYNC_HI, count, &calls, kCallbackOnMain);
  }
  // Nothing here calls run, so the wait itself has to deliver the callbacks meant for the main
  // thread. More of them are queued than the ring has room for, and none may be lost.
  file->wait();
  EXPECT_EQ(calls, 5000);
}

TEST_F(Files, HandlesReturnToThePoolAndMayOutliveTheManager) {
  write("a", "abc");
  CFileMgrMlt& manager = start(false);
  std::vector<FileRef> held = {manager.openMlt("a")};
  while (const FileRef file = manager.openMem("xyz", 3)) held.push_back(file);
  EXPECT_EQ(held.size(), 512U);
  held.back()->size_ = 3;
  EXPECT_EQ(range(held.back(), 1, 4), "yz..");
  // Must come before the next open, because the pool has no other free handle. The recycled one
  // then has to serve a file, with nothing left over from its last use.
  held.front().reset();
  held.front() = manager.openMlt("a");
  EXPECT_EQ(range(held.front(), 0, 3), "abc");
  // The remaining handles are destroyed only after this, when the vector goes out of scope.
  stop();
}

TEST_F(Files, ThreadsReadAtOnce) {
  write("loose", "0123456789");
  // The newline is the count byte 10 for the ten literal digits that follow.
  write("DATA.DAT", platformIndex("PACKED", chunked(16, {container(4, 10, "\n0123456789")}), 10));
  GmemHeap_init();
  CFileMgrMlt& manager = start();
  // Declared before the threads, which count it down, so it is still there when they are joined.
  std::atomic<int> running = 6;
  std::vector<std::jthread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      // Six threads pair each of three wait modes with both the loose and the packed file: the
      // mode goes by t % 3, the file by t % 2.
      const auto mode = static_cast<EFileWaitMode>(t % 3);
      for (int i = 0; i < 40; ++i) {
        const FileRef file = manager.openMlt(t % 2 ? "loose" : "packed", kDeviceData, kAccessRead,
                                             mode, i < 20 ? kCacheBypass : kCacheAdd);
        // The byte at offset n is the digit n, so a wrong offset or a mix-up between threads shows
        // at once.
        EXPECT_EQ(range(file, i % 10, 1, mode), std::to_string(i % 10));
      }
      --running;
    });
  }
  // The main thread keeps pumping callbacks and delayed frees while the others work, and stops
  // only when the last one has counted down.
  while (running > 0) {
    manager.run(false);
    g_delayFreeMgr.run();
    std::this_thread::yield();
  }
  stop();
  // The heap is examined after the stop, once the manager can no longer change it, and closed
  // last.
  EXPECT_TRUE(GmemHeap_invariant());
  GmemHeap_term();
}

TEST_F(Files, ArchivesServeMembersOnceTheyAreRead) {
  // The header, three ids and a filler take 24 bytes and the entries 48 each, so the data begins
  // at 168. CUT claims nine bytes where three are left.
  write("bank", "MVARCIDX" + le64(3) + le16(7) + le16(8) + le16(9) + le16(0) +
                    archiveEntry("ABCD", 2, 168) + archiveEntry("ABDA", 3, 170) +
                    archiveEntry("CUT", 9, 170) + "hibye");
  // Two entries are announced but only one is there, so the archive must come out empty.
  write("cut", "MVARC FL" + le64(2) + archiveEntry("A", 0, 0));
  CFileMgrMlt& manager = start();

  const auto arc = manager.openArc("bank");
  // Members cannot be looked up before the archive has been read, hence null until the wait.
  EXPECT_EQ(arc->get("abcd"), nullptr);
  arc->wait();
  EXPECT_EQ(std::string(static_cast<char*>(arc->get("abcd")), arc->size("abcd")), "hi");
  // Direct numbers follow the lookup order and not the file, where ABCD comes first. The index
  // below is the stored id, 8.
  EXPECT_STREQ(arc->nameDirect(0), "ABDA");
  EXPECT_EQ(arc->index("abda"), 8);
  EXPECT_FALSE(arc->exist("cut"));

  const auto sounds = manager.openArcSound("bank");
  sounds->wait();
  // A sound archive hands out a block that the caller owns and must free, unlike the plain archive
  // above.
  const std::unique_ptr<void, GmemHeapDeleter> member(sounds->get("abda"));
  EXPECT_EQ(std::string(static_cast<char*>(member.get()), 3), "bye");

  const auto cut = manager.openArc("cut");
  cut->wait();
  EXPECT_FALSE(cut->exist("a"));
}

TEST(Archive, AFlatOneNumbersItsMembersInFileOrder) {
  const std::string image =
      "MVARC FL" + le64(2) + archiveEntry("B", 1, 112) + archiveEntry("A", 2, 113) + "baa";
  const intrusive_ptr<CFileArc> arc = new CFileArc(image.data(), image.size());
  // The pointer leads straight into the image, so the image has to outlive the archive.
  EXPECT_EQ(arc->get("a"), &image[113]);
  EXPECT_EQ(arc->index("a"), 1);
  // A is the second member in the file but the first in lookup order, so index 1 becomes direct
  // number 0.
  EXPECT_EQ(arc->indexToDirect(1), 0);
  EXPECT_EQ(arc->index("c"), -1);
}

TEST_F(Files, ADeepInstallFolderIsHeldAtFullLength) {
  // More than 400 characters, well past the 260 of the classic Windows path limit, so a fixed
  // buffer of that size would cut it.
  const std::string deep = std::string(200, 'd') + '/' + std::string(200, 'e');
  std::filesystem::create_directories(folder() / deep);
  write(deep + "/DATA.DAT", platformIndex("A", "listed"));
  write(deep + "/b", "loose");
  CFileMgrMlt::s_environment = {folder() / deep};
  // Built here without start, so the environment above has to be set first. The contents helper
  // goes through g_pFileMgr, which must then be this manager.
  CFileMgrMlt manager;
  manager.initFs(kDeviceData, true);
  EXPECT_EQ(contents("a"), "listed");
  EXPECT_EQ(contents("b"), "loose");
}

TEST_F(Files, TheLogTracesARequestThroughTheNormalRing) {
  write("DATA.DAT", platformIndex("A", "abc"));
  const FileRef file = start(false).openMlt("a");
  write("b", "loose");
  // Capturing starts after the first open, so the trace begins with the read.
  testing::internal::CaptureStdout();
  range(file, 0, 1, FILE_WAIT_ASYNC);
  // An open writes neither start nor end lines nor a dump, only its pass. Dropping the handle
  // closes the file.
  g_pFileMgr->openMlt("b").reset();
  std::istringstream log(testing::internal::GetCapturedStdout());

  std::string trace;
  for (std::string line; std::getline(log, line);) {
    // Without the entry dumps and the thread's id.
    if (!line.starts_with('\t')) trace += line.substr(0, line.find("0x")) + '\n';
  }
  // A read is two requests, a seek and then the read itself. Queuing one raises Idx and finishing
  // it raises IdxStart, so the queue is empty when both are equal. The open takes Idx from 2 to 3
  // and the close from 3 to 4.
  EXPECT_EQ(trace,
            "[s]seekRq,Idx:0,IdxStart:0,thID:\n"
            "[e]seekRq,Idx:1,IdxStart:0,thID:\n"
            "[s]next(seeqRq),Idx:1,IdxStart:0,thID:\n"
            "seek -> endAsyncCmdProc() start, \n"
            "[s]end,Idx:1,St:0,thID:\n"
            "seek -> endAsyncCmdProc() end, \n"
            "[e]next(seeqRq),Idx:1,IdxStart:1,thID:\n"
            "[s]readRq,Idx:1,IdxStart:1,thID:\n"
            "[e]readRq,Idx:2,IdxStart:1,thID:\n"
            "[s]next(readRq),Idx:2,IdxStart:1,thID:\n"
            "read -> endAsyncCmdProc() start, \n"
            "[s]end,Idx:2,St:1,thID:\n"
            "read -> endAsyncCmdProc() end, \n"
            "[e]next(readRq),Idx:2,IdxStart:2,thID:\n"
            "[s]next(openMlt),Idx:3,IdxStart:2,thID:\n"
            "[s]end,Idx:3,St:2,thID:\n"
            "[s]next(openMlt),Idx:3,IdxStart:3,thID:\n"
            "[s]cmdForceCancel,Idx:3,IdxStart:3,thID:\n"
            "[e]cmdForceCancel,Idx:3,IdxS:3,thID:thID:\n"
            "[s]closeRq,Idx:3,IdxStart:3,thID:\n"
            "[e]closeRq,Idx:4,IdxStart:3,thID:\n"
            "[s]next(closeRq),Idx:4,IdxStart:3,thID:\n"
            "[s]end,Idx:4,St:3,thID:\n"
            "[s]next(closeRq),Idx:4,IdxStart:4,thID:\n");
}

TEST_F(Files, TheCacheKeepsSmallFilesAndEvictsTheLeastRecentlyUsed) {
  CFileMgrMlt& manager = start(false);
  CFileCacheMgr& cache = *CFileCacheMgr::s_singleton;
  const auto add = [&](const std::string& name, std::size_t size) {
    write(name, std::string(size, 'c'));
    cache.addCache(name.c_str(), kDeviceData);
    // addCache only queues the load, and this run completes it.
    manager.run(false);
  };
  // One byte over the limit of 0x40000, so the file is not kept.
  add("large", 0x40001);
  EXPECT_FALSE(cache.isCache("large", kDeviceData));
  // Sixteen files of the largest size fill the cache, and the next one has to push something out.
  for (int i = 0; i < 16; ++i) add(std::to_string(i), 0x40000);
  write("0", std::string(0x40000, 'd'));
  // The file on disk now holds d, so c proves a hit. The hit also makes 0 the most recently used,
  // which leaves 1 as the oldest when 16 arrives.
  EXPECT_EQ(contents("0", kCacheThrough)[0], 'c');
  add("16", 1);
  EXPECT_TRUE(cache.isCache("0", kDeviceData));
  EXPECT_FALSE(cache.isCache("1", kDeviceData));
  EXPECT_TRUE(cache.isCache("2", kDeviceData));
}

TEST_F(Files, TheCacheKeepsACompressedEntryStoredAndExpandsItOnEachRead) {
  const std::string runs = "QDRL_16\0"s + le64(4) + le16(0x4002) + "xy";
  const std::string stored = chunked(4, {runs, runs});
  write("DATA.DAT", platformIndex("A", stored, 8));
  CFileMgrMlt& manager = start(false);
  CFileCacheMgr& cache = *CFileCacheMgr::s_singleton;
  cache.addCache("a", kDeviceData);
  std::string bytes(4, '.');
  // The load is still queued, so the lookup has to fail and not return partial data.
  EXPECT_FALSE(cache.readCache("a", kDeviceData, 0, 4, bytes.data()));
  manager.run(false);
  const CFileCacheMgr::CFileCache* entry = cache.findCache("A", kDeviceData);
  ASSERT_NE(entry, nullptr);
  // The entry keeps the 56 stored bytes, that is 16 of table and two chunks of 20, and notes the
  // expanded size of 8 beside them.
  EXPECT_EQ(std::tuple(entry->size, entry->expandedSize, entry->compressed),
            std::tuple(stored.size(), 8U, true));

  // Once cached, the entry no longer needs its data file.
  write("DATA.DAT", std::string(std::filesystem::file_size(folder() / "DATA.DAT"), '\0'));
  const FileRef file =
      manager.openMlt("a", kDeviceData, kAccessRead, FILE_WAIT_SYNC, kCacheThrough);
  const std::string log = loggedBy([&] { bytes = range(file, 3, 4); });
  // The text is xyxyxyxy, and four bytes from offset 3 are yxyx, taken from both chunks.
  EXPECT_EQ(bytes, "yxyx");
  EXPECT_NE(log.find("CFileCacheMgr::readCache\n"), log.npos);
  // Without the cache the same entry gives zeros, which shows that the bytes above did not come
  // from the data file.
  EXPECT_EQ(range(manager.openMlt("a"), 3, 4), std::string(4, '\0'));
}

TEST_F(Files, AQueuedCacheHitCancelsTheReadBehindIt) {
  write("a", "old");
  const FileRef file =
      start(false).openMlt("a", kDeviceData, kAccessRead, FILE_WAIT_ASYNC, kCacheAdd);
  // The two texts have one length, so only the contents tell whether the cache or the disk
  // answered.
  write("a", "new");
  // The cache's own load completes first in the same drain.
  EXPECT_EQ(range(file, 0, 3), "old");
}

}  // namespace
