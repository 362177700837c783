// A file manager and file cache over an empty folder, for tests of whatever reads files.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "platform/file/file_cache.h"
#include "platform/file/file_manager.h"
#include "platform/memory/deferred_free.h"
#include "support/system/folders.h"

namespace test {

class FileSystem {
 public:
  ~FileSystem() { stop(); }

  const std::filesystem::path& folder() const { return folder_.path(); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder() / name, std::ios::binary) << bytes;
  }

  /// Loads the data indices that have been written so far.
  CFileMgrMlt& start(bool useWorker = true) {
    stop();
    CFileMgrMlt::s_environment = {folder(), useWorker};
    manager_ = std::make_unique<CFileMgrMlt>();
    cache_ = std::make_unique<CFileCacheMgr>();
    manager_->initFs(kDeviceData, true);
    return *manager_;
  }

  void stop() {
    manager_.reset();
    cache_.reset();
    CFileMgrMlt::s_environment = {};
    g_delayFreeMgr.run();
    g_delayFreeMgr.run();
  }

 private:
  TempDir folder_;
  std::unique_ptr<CFileMgrMlt> manager_;
  std::unique_ptr<CFileCacheMgr> cache_;
};

}  // namespace test
