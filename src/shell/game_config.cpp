/*
 * Keeps the player's settings as one record that is wrapped by NEncrypt and stored in a single
 * file. initialize() picks the file's path, creates the key configuration, and reads the record or
 * fills in defaults; it then puts the display in full screen and takes the language from the
 * platform. While the game runs, the key bindings live in CKeyConfig, and save_() copies them back
 * into the record before writing. finalize() does that last save.
 */
#include "shell/game_config.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "platform/plain_file.h"
#include "platform/replace_file.h"
#include "platform/singleton.h"
#include "platform/store/client/steam_api.h"
#include "platform/user_folders.h"
#include "shell/data/save_container.h"
#include "shell/game_window.h"

namespace {

// The screen size setting counts from kDisplayFixed, so full screen is its distance from there.
constexpr char kFullScreenSize = kDisplayFullScreen - kDisplayFixed;
/// Far more than a wrapped record can take.
constexpr std::size_t kLargestFile = 4096;

constexpr char kSettingsName[] = "game.cfg";

using OwnedBlock = std::unique_ptr<void, GmemHeapDeleter>;

std::string besideTheGame() { return g_pFileMgr->pathOf(kSettingsName); }

/// Beside the game where its folder can be written, as a copy that the player unpacked; in the
/// user's configuration folder where it cannot, as an installed copy. `kept` is false where
/// neither can be written.
std::string chooseSettingsPath(bool& kept) {
  // Stays true unless one of the two failures below clears it. A path is returned in each case, so
  // the caller has one to name even when nothing can be kept.
  kept = true;
  const std::string& gameFolder = g_pFileMgr->baseDir();
  if (canWriteIn(gameFolder.c_str())) return besideTheGame();
  char userFolder[4096];
  if (!userFolderPath(UserFolder::kConfig, userFolder, sizeof userFolder)) {
    err_printf(
        "%s cannot be written and there is no home folder (neither XDG_CONFIG_HOME nor "
        "HOME is a path from the root): the settings are not kept.\n",
        gameFolder.c_str());
    kept = false;
    return besideTheGame();
  }
  const std::string path = std::string(userFolder) + '/' + kSettingsName;
  // The folder is made first, since on a first start it may not exist and the write test would
  // fail.
  if (!makeFolders(userFolder) || !canWriteIn(userFolder)) {
    // Copied at once, because later calls may overwrite errno.
    const int reason = errno;
    err_printf(
        "Neither %s nor %s can be written (%s): the settings are not kept.\n", gameFolder.c_str(),
        userFolder,
        reason == EEXIST ? "something that is no folder is in the way" : std::strerror(reason));
    kept = false;
    return path;
  }
  err_printf("%s cannot be written, so the settings are kept in %s\n", gameFolder.c_str(),
             path.c_str());
  return path;
}

// The overload with an error code does not throw on a failed lookup, such as a folder that may not
// be entered; the answer is then false.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string_view platformLanguage() {
  return SteamApps() ? SteamApps()->GetCurrentGameLanguage() : "english";
}

// Any name but "japanese" gives English, so an unsupported language has to be detected by the
// caller.
eLANGUAGE_TYPE languageNamed(std::string_view name) {
  return name == "japanese" ? kLanguageJapanese : kLanguageEnglish;
}

/// Key codes of the window library that name a key.
constexpr int kFirstKeyCode = 32;
constexpr int kLastKeyCode = 348;

/// A binding that names no key leaves its button dead and its key cap blank.
void refuseUnknownKeys(const std::string& path) {
  // CKeyConfig must already exist and hold the file's bindings. The replacements are made there,
  // and reach the record when save_() next copies the bindings.
  CKeyConfig& keys = *CKeyConfig::s_singleton;
  unsigned short defaults[kBindingSlots];
  CKeyConfig::setDefaultKeyBoard(defaults);
  for (int slot = 0; slot < kBindingSlots; ++slot) {
    const int code = keys.getKeyConfig(slot);
    // Slots are judged one by one, so a code of 0 or 400 costs the player that binding and no
    // other.
    if (code >= kFirstKeyCode && code <= kLastKeyCode) continue;
    err_printf(
        "%s binds button %d to the key code %d, which names no key, so its default %d is "
        "used\n",
        path.c_str(), slot, code, defaults[slot]);
    keys.setKeyConfig(slot, defaults[slot]);
  }
}

}  // namespace

void CGameConfig::initialize() {
  record_ = {};
  // Stays false until the end, so that finalize() cannot write a half-filled record over the
  // player's file.
  loaded_ = false;
  path_ = chooseSettingsPath(kept_);
  createSingleton<CKeyConfig>("CKeyConfig");
  // True also when no file could be opened, because load() then fills the record with defaults
  // itself. False means damaged contents, and the defaults are set here.
  const bool read = load();
  if (read) {
    CKeyConfig::s_singleton->loadData(record_.bindings);
    refuseUnknownKeys(settingsPath());
  } else {
    setDefault();
  }
  // Runs after loading, so the display mode and window size from the file are replaced at every
  // start.
  setFullScreenA();
  changeDisplayType();
  followPlatformLanguage(read);
  loaded_ = true;
}

// The text language follows the platform at every start, while the voice language is the player's
// own choice. Japanese voices from the file survive on an English platform; on a "french" one both
// become English.
void CGameConfig::followPlatformLanguage(bool keepVoices) {
  const std::string name(platformLanguage());
  err_printf("SteamApps()->GetCurrentGameLanguage():%s.\n", name.c_str());
  setLanguageType(languageNamed(name));
  const bool supported = name == "english" || name == "japanese";
  if (!supported) {
    err_printf(
        "The game has no texts or voices in the platform language %s, so both are in "
        "English\n",
        name.c_str());
  }
  if (!keepVoices || !supported) record_.voiceLanguage = languageNamed(name);
  err_printf("mLanguageType:%d\n", getLanguageType());
  err_printf("mVoiceLanguage:%d\n", getVoiceLanguage());
}

void CGameConfig::finalize() {
  if (loaded_) save_();
}

// Needs CKeyConfig to exist, as the default bindings are set there and then copied into the
// record.
void CGameConfig::setDefault() {
  CKeyConfig::s_singleton->setDefault();
  CKeyConfig::s_singleton->saveData(record_.bindings);
  setMouse(true);
  setScreenSize(kFullScreenSize);
  setScreenResolition(0);
  setVSync(true);
  setNewUI(true);
  setCharaTexFilter(true);
  setCharaTexFilterType(kCharaFilterLinear);
  setLanguageType(languageNamed(platformLanguage()));
  // Reads back the text language set just above, so the order matters.
  record_.voiceLanguage = getLanguageType();
  setDisplayType(kDisplayFixed);
  record_.windowWidth = kFixedWindowSize.width;
  record_.windowHeight = kFixedWindowSize.height;
}

// GLFW must be initialised and this must be the main thread. Without a monitor or a video mode the
// recorded window size stays as it was.
void CGameConfig::setFullScreenA() {
  setScreenMode(1);
  setScreenSize(kFullScreenSize);
  setScreenResolition(0);
  setDisplayType(kDisplayDesktop);
  GLFWmonitor* const monitor = glfwGetPrimaryMonitor();
  if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
    record_.windowWidth = mode->width;
    record_.windowHeight = mode->height;
  }
}

// Whatever file is read, saving goes to settingsPath(). A carried-over file stays where it was,
// and once the new one exists the old is no longer looked at.
bool CGameConfig::load() {
  // Settings that a copy kept beside the game before its folder was closed are carried over.
  const bool carriedOver =
      !exists(settingsPath()) && settingsPath() != besideTheGame() && exists(besideTheGame());
  const std::string path = carriedOver ? besideTheGame() : settingsPath();
  std::FILE* const file = openPlainStream(path.c_str(), "rb");
  if (!file) {
    err_printf("Open the file(%s) failure.\n", path.c_str());
    if (errno != ENOENT) err_printf("(%s: %s)\n", path.c_str(), openFailure(errno));
    err_printf("Create a file(%s) with the default setting.\n", path.c_str());
    setDefault();
    save();
    return true;
  }
  std::uint8_t wrapped[kLargestFile];
  const std::size_t wrappedSize = std::fread(wrapped, 1, sizeof wrapped, file);
  std::fclose(file);

  void* plain = nullptr;
  unsigned plainSize = 0;
  const bool unwrapped = NEncrypt::decryptMem(plain, plainSize, wrapped, wrappedSize);
  // Takes ownership before the checks, so the block is freed on the failing return too.
  const OwnedBlock owner(plain);
  // The size must match exactly, so adding a field to the record makes older files count as
  // damaged and brings back the defaults.
  if (!unwrapped || plainSize != sizeof record_) {
    err_printf("Failure of the decoding. No error measures.\n");
    err_printf("The settings in %s are damaged.\n", path.c_str());
    return false;
  }
  std::memcpy(&record_, plain, sizeof record_);
  return true;
}

// Writes the record as it stands, without asking the window or CKeyConfig. Wrapping comes first,
// so a failure there leaves the existing file untouched.
bool CGameConfig::save() {
  void* wrapped = nullptr;
  unsigned wrappedSize = 0;
  if (!NEncrypt::encryptMem(wrapped, wrappedSize, &record_, sizeof record_)) {
    err_printf("Failure of encryption. No error measures.\n");
    return false;
  }
  const OwnedBlock owner(wrapped);
  const std::string& path = settingsPath();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // Only logged: the write below is still tried and decides the result.
  if (error) {
    err_printf("Cannot make the folder of %s: %s\n", path.c_str(), error.message().c_str());
  }
  if (replaceFile(path, bytesAt(wrapped, wrappedSize))) return true;
  err_printf("Open the file(%s) failure.\n", path.c_str());
  return false;
}

// Brings the record up to date with the live window size and bindings, then saves. Without a
// CKeyConfig the bindings already in the record are kept.
bool CGameConfig::save_() {
  record_.windowWidth = g_gameWindow.sizes[kDisplayCurrent].width;
  record_.windowHeight = g_gameWindow.sizes[kDisplayCurrent].height;
  if (CKeyConfig::s_singleton) CKeyConfig::s_singleton->saveData(record_.bindings);
  return save();
}

// Falls back to the path beside the game when asked before initialize() has chosen one.
const std::string& CGameConfig::settingsPath() {
  if (path_.empty()) path_ = besideTheGame();
  return path_;
}
