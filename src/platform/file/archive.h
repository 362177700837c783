// Readers of archives (records/formats/containers/archive.h). Names are looked up without regard to
// case. An archive over a file has no members until its read has completed on the main thread: call
// wait() or poll isBusy(). A damaged table is logged and leaves it without members.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/file/file.h"
#include "records/byte_reader.h"
#include "records/formats/containers/archive.h"

/// What both readers share. A `value` is a member's index value, a `pos` its place in name order.
class CFileArcBase {
 public:
  using FILE_INFO = archive::Entry;

  CFileArcBase(const CFileArcBase&) = delete;
  CFileArcBase& operator=(const CFileArcBase&) = delete;

  void incRef();
  void decRef();

  /// Closes the file; members that are in memory stay available.
  void close();
  bool isBusy();
  void wait();
  bool isReady();

  /// 0 when absent.
  unsigned size(const char* name) const { return sizeDirect(binary_find_tbl_n(name)); }
  /// The member's index value, -1 when absent.
  int index(const char* name) const { return directToIndex(binary_find_tbl_n(name)); }
  bool exist(const char* name) const { return binary_find_tbl_n(name) >= 0; }
  void read(const char* name, unsigned ofs, unsigned len, void* dst) const;

  bool exist(int value) const { return indexToDirect(value) >= 0; }
  int indexToDirect(int value) const;
  int directToIndex(int pos) const;
  void* getIndex(int value) const { return getDirect(indexToDirect(value)); }
  unsigned sizeIndex(int value) const { return sizeDirect(indexToDirect(value)); }
  const char* nameIndex(int value) const { return nameDirect(indexToDirect(value)); }
  void readIndex(int value, unsigned ofs, unsigned len, void* dst) const;

  /// Null when the image is not in memory.
  void* getDirect(int pos) const;
  unsigned sizeDirect(int pos) const;
  const char* nameDirect(int pos) const;
  /// Copies only what lies inside the member.
  void readDirect(int pos, unsigned ofs, unsigned len, void* dst) const;

  /// The position of a name, -1 when absent.
  int binary_find_tbl_n(const char* name) const;

  /// The archive's file name, for the log.
  const char* logName() const;

  /// Parses the table once the image is in.
  static void s_arcReadEnd(void* archive);

 protected:
  enum class Keep { kImage, kTableOnly };
  struct Member {
    FILE_INFO info;
    std::uint16_t indexValue;
  };

  CFileArcBase(const void* image, unsigned size);
  CFileArcBase(intrusive_ptr<CFile> file, bool top, EFileWaitMode mode, Keep keep);
  virtual ~CFileArcBase();

  const Member* memberAt(int pos) const;

  intrusive_ptr<CFile> file_;

 private:
  bool parseTable();
  void addMember(const Member& member);
  void freeImage();

  std::uint8_t* image_ = nullptr;
  unsigned imageSize_ = 0;    ///< Bytes at image_.
  unsigned archiveSize_ = 0;  ///< Bytes of the whole archive.
  std::vector<Member> members_;
  bool ownsImage_ = false;
  Keep keep_ = Keep::kImage;
  std::atomic<int> refCount_ = 0;
};

inline void intrusive_ptr_add_ref(CFileArcBase* arc) {
  if (arc) arc->incRef();
}
inline void intrusive_ptr_release(CFileArcBase* arc) {
  if (arc) arc->decRef();
}

/// Keeps the whole archive in memory.
class CFileArc : public CFileArcBase {
 public:
  /// Over an image that the caller keeps alive.
  CFileArc(const void* image, unsigned size) : CFileArcBase(image, size) {}
  /// Starts reading `file`, into the top of the heap with `top`.
  CFileArc(intrusive_ptr<CFile> file, bool top, EFileWaitMode mode, int = 0)
      : CFileArcBase(file, top, mode, Keep::kImage) {}

  /// The member's bytes, valid as long as the archive lives; null when absent.
  void* get(const char* name) const { return getDirect(binary_find_tbl_n(name)); }
};

/// Keeps only the table and reads each member from the file when it is asked for.
class CFileArcSound : public CFileArcBase {
 public:
  CFileArcSound(const void* image, unsigned size) : CFileArcBase(image, size) {}
  CFileArcSound(intrusive_ptr<CFile> file, bool top, EFileWaitMode mode, int = 0)
      : CFileArcBase(file, top, mode, Keep::kTableOnly) {}

  /// Reads the member into a new block of the program heap, which the caller frees; null when
  /// absent.
  void* get(const char* name);
};
