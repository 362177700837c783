// All that the game asks of the store client. This folder implements it on the local disk; a
// binding to a real client would replace the folder's sources and keep this header.
// Main thread only.
#pragma once

#include <cstdint>

namespace store {

enum class Result : std::int32_t { kOk = 1, kFailed = 2, kNotValid = 8 };

}  // namespace store

struct GameOverlayActivated_t {
  static constexpr int kCallbackId = 331;
  std::uint8_t active;
};

struct UserStatsReceived_t {
  static constexpr int kCallbackId = 1101;
  std::uint64_t gameId;
  store::Result result;
};

struct UserStatsStored_t {
  static constexpr int kCallbackId = 1102;
  std::uint64_t gameId;
  store::Result result;
};

struct UserAchievementStored_t {
  static constexpr int kCallbackId = 1103;
  std::uint64_t gameId;
  char name[128];
  std::uint32_t progress;
  std::uint32_t maxProgress;  ///< 0 when the achievement was unlocked outright.
};

namespace store {

/// Receives the events of one callback id while it is registered.
class Listener {
 public:
  virtual ~Listener() = default;
  virtual void onEvent(void* event) = 0;
};

/// Stands for the signed-in user, of whom the game only needs to know that there is one.
class User {};

class Utils {
 public:
  virtual ~Utils() = default;
  virtual std::uint32_t appId() = 0;
  virtual bool isBigPictureMode() = 0;
};

class Apps {
 public:
  virtual ~Apps() = default;
  /// Such as "english" or "japanese"; never null.
  virtual const char* GetCurrentGameLanguage() = 0;
};

/// Achievements, by their API names.
class UserStats {
 public:
  virtual ~UserStats() = default;
  /// When accepted, it is answered by UserStatsReceived_t.
  virtual bool requestStats() = 0;
  virtual bool isAchieved(const char* name) = 0;
  virtual void setAchieved(const char* name) = 0;
  virtual void clearAchieved(const char* name) = 0;
  /// When accepted, it is answered by UserStatsStored_t and a UserAchievementStored_t per unlock.
  virtual bool storeStats() = 0;
  /// `key` is "name" or "desc". Never null; valid as long as `name` is.
  virtual const char* displayAttribute(const char* name, const char* key) = 0;
};

/// Cloud files, by plain names without a path.
class RemoteStorage {
 public:
  struct FileEntry {
    const char* name;   ///< Null when there is no such file; valid until the next `fileCount`.
    std::int32_t size;  ///< kNotAFile for a name that something other than a file bears.
  };
  static constexpr std::int32_t kNotAFile = -1;
  enum class Creation { kWritten, kNameTaken, kFailed };
  struct Quota {
    std::int32_t totalBytes;
    std::int32_t availableBytes;
  };

  virtual ~RemoteStorage() = default;
  /// Takes the listing that `fileAt` indexes. -1 when the files cannot be listed; the reason is
  /// logged.
  virtual int fileCount() = 0;
  virtual FileEntry fileAt(int index) = 0;
  /// Replaces the file whole or not at all.
  virtual bool write(const char* name, const void* data, std::int32_t size) = 0;
  /// Writes a file where nothing bears the name yet, whole or not at all.
  virtual Creation create(const char* name, const void* data, std::int32_t size) = 0;
  /// Returns the count of bytes read: fewer than `size` for a file cut short, -1 for one that
  /// cannot be opened or read (logged with the reason).
  virtual std::int32_t read(const char* name, void* data, std::int32_t size) = 0;
  virtual bool remove(const char* name) = 0;
  /// Seconds since 1970-01-01 UTC.
  virtual std::int64_t timeStamp(const char* name) = 0;
  virtual Quota quota() = 0;
  enum class Hold {
    kThisCopy,
    kAnotherCopy,  ///< Another running copy of the game uses the same files.
    kUnknown,      ///< The files cannot be locked, so another copy may be using them.
  };
  /// Tries to take the files for this copy when it does not hold them.
  virtual Hold hold() = 0;
};

/// The store's own controller, read as named actions. A handle of 0 means none.
class Controller {
 public:
  using Handle = std::uint64_t;
  static constexpr int kMaxControllers = 16;

  struct DigitalState {
    bool active;
    bool pressed;
  };
  struct AnalogState {
    bool active;
    float x;  ///< -1 to 1.
    float y;  ///< -1 to 1, growing upward.
  };

  virtual ~Controller() = default;
  virtual bool init() = 0;
  /// Returns how many handles it wrote.
  virtual int connected(Handle (&controllers)[kMaxControllers]) = 0;
  virtual Handle findActionSet(const char* name) = 0;
  virtual Handle findDigitalAction(const char* name) = 0;
  virtual Handle findAnalogAction(const char* name) = 0;
  virtual void activate(Handle controller, Handle actionSet) = 0;
  virtual DigitalState digital(Handle controller, Handle action) = 0;
  virtual AnalogState analog(Handle controller, Handle action) = 0;
};

/// The client's interfaces. A null one is an absent feature, and all are null without a client.
struct Context {
  User* user = nullptr;
  Utils* utils = nullptr;
  Apps* apps = nullptr;
  UserStats* userStats = nullptr;
  RemoteStorage* remoteStorage = nullptr;
  Controller* controller = nullptr;
};

/// Filled by SteamAPI_Init and emptied by SteamAPI_Shutdown. Tests may put in their own.
Context& context();

/// Hands an event to its listeners at once. For the client's own use, and for tests.
void dispatch(int callbackId, void* event);

}  // namespace store

/// False when the client does not start.
bool SteamAPI_Init();
void SteamAPI_Shutdown();
/// Delivers the events that have come up since the last call.
void SteamAPI_RunCallbacks();
void SteamAPI_RegisterCallback(store::Listener* listener, int callbackId);
void SteamAPI_UnregisterCallback(store::Listener* listener);

inline store::Apps* SteamApps() { return store::context().apps; }

namespace store {

/// A member that sends one kind of event to a method of its owner for as long as it lives.
template <typename Owner, typename Event>
class Callback final : public Listener {
 public:
  using Handler = void (Owner::*)(Event*);

  Callback(Owner* owner, Handler handler) : owner_(owner), handler_(handler) {
    SteamAPI_RegisterCallback(this, Event::kCallbackId);
  }
  ~Callback() override { SteamAPI_UnregisterCallback(this); }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;

  void onEvent(void* event) override { (owner_->*handler_)(static_cast<Event*>(event)); }

 private:
  Owner* owner_;
  Handler handler_;
};

}  // namespace store
