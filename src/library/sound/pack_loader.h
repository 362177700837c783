// Reads the handheld's sound packs: large files whose sections are found through built-in offset
// tables. The desktop game plays from archives instead, so no loader is ever given a file.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/compat/file_io.h"

namespace VelSound {

/// The sections of the packs.
enum PackType : int {
  kNoPack = -1,
  kMusicPack,
  kEnglishEffects,
  kEnglishNonResident,
  kEnglishMessages,
  kJapaneseEffects,
  kJapaneseNonResident,
  kJapaneseMessages,
  kEnglishAddedVoices,
  kJapaneseAddedVoices,
};

enum BankPart : int { kBodyBank, kHeaderBank };

struct PackEntry {
  std::uint32_t offset;
  std::uint32_t size;
};

/// The size of the buffer for a section's header or body bank; -1 when it has no banks.
int giGetPackSize(int type, int which);

/// A node of a pack's directory tree.
class clsSoundDirectory {
 public:
  explicit clsSoundDirectory(std::uint32_t headOffset = 0) : headOffset_(headOffset) {}

  std::uint32_t mGetHeadOffset() const { return headOffset_; }
  int mGetChildNumber() const { return static_cast<int>(entries_.size()); }
  std::uint32_t mGetDirectoryNo() const { return number_; }
  std::uint32_t mSetDirectoryNo(int number) { return number_ = number < 0 ? 0 : number; }

  PackEntry* mGetChildData(int index);
  clsSoundDirectory* mGetChildDirectory(int index);
  int mMakeDataList(int) { return 1; }
  int mMakeChildDirectory(int count);

 private:
  std::uint32_t headOffset_;
  std::uint32_t number_ = 0;
  std::vector<PackEntry> entries_;
  std::vector<clsSoundDirectory> children_;
};

class clsSoundLoader {
 public:
  ~clsSoundLoader() { mCloseSoundPack(); }

  /// Only names the file.
  int mLoadSoundPack(const char* name);
  const char* mGetPackFileName() const { return name_.c_str(); }

  int mReopenSoundPack();
  /// Opens without waiting; `poll` answers 0 once that is done.
  int mReopenSoundPack2();
  int poll() { return glPollAsyncFile(&file_); }
  /// 0 when the open had failed.
  int mCloseSoundPack();
  void mStopmLoadResidentSe() { glCloseFileAsync(&file_); }

  void mSetLoadingFlag(unsigned char loading) { loading_ = loading; }
  unsigned char mGetLoadingFlag() const { return loading_; }
  int mSetHeaderInfoForAddPack(int, int) { return 1; }

  /// Where an entry lies in the pack, or null. The next call overwrites the answer.
  const PackEntry* mGetSoundData(int type, int entry) const;
  /// Waits for the read even through a stand-by. Null when the entry does not exist.
  void* mGetSoundBuffer(int type, int entry, void* buffer);
  /// Read a header or body bank into a new block, which the caller frees with _glFreeHi.
  void* mLoadPhdData(int type, int entry) { return loadBank(type, entry, kHeaderBank); }
  void* mLoadPbdData(int type, int entry) { return loadBank(type, entry, kBodyBank); }

 private:
  void* loadBank(int type, int entry, BankPart part);
  // False when the machine went to stand-by meanwhile.
  bool seekTo(PackEntry entry);
  bool waitForFile();

  std::string name_;
  clsSoundDirectory directory_;
  VEL_FILE file_;
  unsigned char loading_ = 0;
};

}  // namespace VelSound
