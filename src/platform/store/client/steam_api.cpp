// The local store client. Its files lie in the user's data folder, so that they outlive the build:
//
//   cloud/            the cloud files
//   achievements.txt  the unlocked achievements
//   language.txt      one line; "english" when there is none
#include "platform/store/client/steam_api.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/log.h"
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

/// Leaves a file with the default behind, for the user to edit.
std::string loadLanguage(const fs::path& file) {
  std::string language;
  if (std::ifstream(file) >> language) return language;
  std::error_code error;
  const std::string line = std::string(kDefaultLanguage) + '\n';
  if (!fs::exists(file, error)) replaceFile(file, bytesAt(line.data(), line.size()));
  return kDefaultLanguage;
}

void openUserFolder() {
  const fs::path folder = userFolder();
  if (folder.empty()) return err_printf("Neither XDG_DATA_HOME nor HOME is set: cannot save.\n");
  std::error_code error;
  fs::create_directories(folder / kCloudFolder, error);
  if (error) err_printf("Cannot create %.160s: %s\n", folder.c_str(), error.message().c_str());

  client->session.language = loadLanguage(folder / kLanguageFile);
  client->files = std::make_unique<LocalFiles>(folder / kCloudFolder);
  if (client->files->heldElsewhere()) {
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
