// The local store client. Its files lie in the user's data folder, so that they outlive the build:
//
//   cloud/            the cloud files
//   achievements.txt  the unlocked achievements
//   language.txt      one line; "english" when there is none
#include "platform/store/client/steam_api.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/log.h"
#include "platform/plain_file.h"
#include "platform/replace_file.h"
#include "platform/store/client/local_files.h"
#include "platform/store/client/local_stats.h"
#include "platform/user_folders.h"

namespace store {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kAppId = 1;
constexpr char kDefaultLanguage[] = "english";
constexpr char kLanguageFile[] = "language.txt";
constexpr char kCloudFolder[] = "cloud";

class NoController final : public Controller {
 public:
  bool init() override { return true; }
  int connected(Handle (&)[kMaxControllers]) override { return 0; }
  Handle findActionSet(const char*) override { return 0; }
  Handle findDigitalAction(const char*) override { return 0; }
  Handle findAnalogAction(const char*) override { return 0; }
  void activate(Handle, Handle) override {}
  DigitalState digital(Handle, Handle) override { return {}; }
  AnalogState analog(Handle, Handle) override { return {}; }
};

/// The interfaces that need no folder.
struct LocalSession final : User, Utils, Apps {
  std::uint32_t appId() override { return kAppId; }
  bool isBigPictureMode() override { return false; }
  const char* GetCurrentGameLanguage() override { return language.c_str(); }

  std::string language = kDefaultLanguage;
};

struct LocalClient {
  LocalSession session;
  NoController controller;
  std::unique_ptr<LocalFiles> files;
  std::unique_ptr<LocalStats> stats;
};

struct Registration {
  Listener* listener;
  int callbackId;

  bool operator==(const Registration&) const = default;
};

Context interfaces;
std::unique_ptr<LocalClient> client;
std::vector<Registration> registrations;

/// Empty when the user has no home.
fs::path userFolder() {
  char path[4096];
  return userFolderPath(UserFolder::kData, path, sizeof path) ? fs::path(path) : fs::path();
}

/// The file's first word in small letters, as the store names languages; an editor's byte-order
/// mark before it is no part of it.
std::string firstWordOf(std::string text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  std::string word;
  std::istringstream(text) >> word;
  std::ranges::transform(word, word.begin(), [](unsigned char letter) {
    return letter < 0x80 ? static_cast<char>(std::tolower(letter)) : static_cast<char>(letter);
  });
  return word;
}

/// Leaves a file with the default behind, for the user to edit.
std::string loadLanguage(const fs::path& file) {
  std::string text;
  if (readPlainFile(file.c_str(), text)) {
    std::string language = firstWordOf(std::move(text));
    if (!language.empty()) return language;
    err_printf("%.160s names no language, so the game is in English\n", file.c_str());
    return kDefaultLanguage;
  }
  if (errno != ENOENT) {
    err_printf("Cannot read %.160s: %s, so the game is in English\n", file.c_str(),
               openFailure(errno));
    return kDefaultLanguage;
  }
  const std::string line = std::string(kDefaultLanguage) + '\n';
  replaceFile(file, bytesAt(line.data(), line.size()));
  return kDefaultLanguage;
}

/// Why the user has no data folder that the game can name.
void reportNoUserFolder() {
  const char* const home = std::getenv("HOME");
  if (home && home[0]) {
    err_alert(
        "HOME is %.160s, which is not a path from the root, and XDG_DATA_HOME is not one "
        "either: the game cannot save.\n",
        home);
  } else {
    err_alert("Neither XDG_DATA_HOME nor HOME is set: the game cannot save.\n");
  }
}

/// What stands in the way of making the folder: the first part of its path that is no folder.
void reportUnmadeFolder(const fs::path& folder, const std::error_code& error) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(partial, ignored);
    if (fs::is_symlink(status) && !fs::exists(partial, ignored)) {
      std::error_code unread;
      const fs::path target = fs::read_symlink(partial, unread);
      return err_alert(
          "The saves cannot be kept: %.160s is a link to %.160s, which is not there.\n",
          partial.c_str(), target.c_str());
    }
    if (fs::exists(status) && !fs::is_directory(partial, ignored)) {
      return err_alert("The saves cannot be kept: %.160s is a file, not a folder.\n",
                       partial.c_str());
    }
  }
  err_alert("The saves cannot be kept: cannot make the folder %.160s (%s).\n", folder.c_str(),
            error.message().c_str());
}

void openUserFolder() {
  const fs::path folder = userFolder();
  if (folder.empty()) return reportNoUserFolder();
  std::error_code error;
  fs::create_directories(folder / kCloudFolder, error);
  if (error) reportUnmadeFolder(folder / kCloudFolder, error);

  client->session.language = loadLanguage(folder / kLanguageFile);
  client->files = std::make_unique<LocalFiles>(folder / kCloudFolder);
  if (client->files->hold() == RemoteStorage::Hold::kAnotherCopy) {
    err_printf("Another copy of the game is running on the saves in %.160s\n",
               (folder / kCloudFolder).c_str());
  }
  client->stats = std::make_unique<LocalStats>(folder / "achievements.txt", kAppId);
}

}  // namespace

Context& context() { return interfaces; }

void dispatch(int callbackId, void* event) {
  // A listener may register or unregister others while it runs.
  for (const Registration& entry : std::vector(registrations)) {
    if (entry.callbackId == callbackId && std::ranges::count(registrations, entry) > 0) {
      entry.listener->onEvent(event);
    }
  }
}

}  // namespace store

bool SteamAPI_Init() {
  using store::client;
  client = std::make_unique<store::LocalClient>();
  store::openUserFolder();
  store::interfaces = {.user = &client->session,
                       .utils = &client->session,
                       .apps = &client->session,
                       .userStats = client->stats.get(),
                       .remoteStorage = client->files.get(),
                       .controller = &client->controller};
  return true;
}

void SteamAPI_Shutdown() {
  store::interfaces = {};
  store::client.reset();
}

void SteamAPI_RunCallbacks() {
  if (!store::client || !store::client->stats) return;
  for (auto& answer : store::client->stats->takeAnswers()) {
    std::visit([](auto& event) { store::dispatch(event.kCallbackId, &event); }, answer);
  }
}

void SteamAPI_RegisterCallback(store::Listener* listener, int callbackId) {
  store::registrations.push_back({listener, callbackId});
}

void SteamAPI_UnregisterCallback(store::Listener* listener) {
  std::erase_if(store::registrations,
                [listener](const auto& entry) { return entry.listener == listener; });
}
