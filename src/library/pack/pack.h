// Reading the members of a VELPACK archive through the read queue. An entry answers to any name
// that begins with its own, in either letter case, and the first wins. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "library/names.h"
#include "library/pack/pack_directory.h"
#include "library/pack/pack_result.h"
#include "library/pack/read_queue.h"

class VelFs {
 public:
  VelFs() = default;
  VelFs(const VelFs&) = delete;
  VelFs& operator=(const VelFs&) = delete;
  virtual ~VelFs();

  /// 1 when the pack opened, or for a null name; 0, with a log line, when it is missing or damaged.
  int Init(const char* name, bool = false);
  void Finalize();

  /// The member's size, or -1.
  int GetSize(const char* name);

  /// Queues a read that starts `offset` bytes into the member. -1 for an unknown or absent member
  /// and when the queue is full.
  int Read(const char* name, void* destination, int size, int offset);
  int ReadAhead(const char* name);

  bool isIdle(int id);
  int Wait(int id);

  int GetFileNum() const { return static_cast<int>(directory_.entries().size()); }
  /// The header and entries as they lie in the file; null while closed.
  const void* GetPackHead() const { return directory_.bytes(); }

  // In bypass mode members are loose files under a directory. Init switches it off.
  static constexpr int kLongestBypassPath = 83;
  int SetBypassPath(const char* directory);
  int GetBypassPath(char* destination, int capacity) const;
  void SetBypassFlag(bool on) { bypass_ = on; }
  bool GetBypassFlag() const { return bypass_; }

 protected:
  enum class Opened { kPack, kMissing, kDamaged };
  Opened open(const char* name, unsigned char mode);

  VEL_FILE file_{};

 private:
  struct LooseRead {
    VEL_FILE file{};
    int id = kNoRead;
  };

  const pack::Entry* findPresent(const char* name) const;
  int readLoose(const char* name, void* destination, int size, int offset);

  PackDirectory directory_;
  bool bypass_ = false;
  std::string bypassPath_;
  std::list<LooseRead> looseReads_;  ///< A list, because the queue points at the handles.
};

/// A pack of additional content, which may well be missing.
class clsVelFsDrm : public VelFs {
 public:
  int Init(const char* name, bool = false);
  void Finalize();

  /// Blocks until the read is idle; true when the pack's file is in order.
  bool MsWait(int id, bool drawLoading);

  std::int32_t result = kPackClosed;  ///< A PackResult.
};

/// The pack of additional content in use.
extern clsVelFsDrm gcDLFsDrm;
