/*
 * Opens the built data with the game's own file manager and reads whole files from it into memory.
 */
#include "support/data/built_data.h"

#include "library/pack/read_queue.h"
#include "support/system/folders.h"

namespace test {

bool openBuiltData(std::optional<CFileMgrMlt>& files) {
  // The environment is set only around emplace, so a manager made later does not pick up this
  // folder.
  CFileMgrMlt::s_environment = {gameDir(), false};
  files.emplace();
  CFileMgrMlt::s_environment = {};
  return files->initFs(kDeviceData, true);
}

std::vector<std::uint8_t> readBuiltFile(const char* name) {
  VEL_FILE file;
  VelFile_Open(&file, name, kOpenRequired);
  std::vector<std::uint8_t> bytes(VelFile_GetSize(&file));
  VelFile_ReadNow(&file, 0, bytes.data(), bytes.size());
  VelFile_Close(&file);
  return bytes;
}

}  // namespace test
