// The menu that saves, loads and deletes the hundred save slots. Main thread only.
//
// The owner calls init(), then run() every frame and draw() until subState is kClosed, and then
// reads `outcome`. It calls setSaveData() before a save and setLoadData() after a load.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "ui/save/save_row.h"

namespace NSavedata {

inline constexpr int kSlotCount = 100;

/// The name of a slot's file in the cloud.
class SlotName {
 public:
  explicit SlotName(int slot);
  operator const char*() const { return name_; }

 private:
  char name_[32];
};

class CListMenu {
 public:
  virtual ~CListMenu() = default;
  virtual void run() = 0;
  virtual void draw() = 0;

  std::vector<std::unique_ptr<IMenuElement>> rows;
};

class CSavedataMenu : public CListMenu {
 public:
  enum EMode : int { kSave, kLoad, kDelete, kSaveOrDelete };
  enum SubState : int {
    kReadSlots,
    kFadeIn,
    kFading,
    kChooseMode,
    kList,
    kConfirmSave,
    kConfirmLoad,
    kConfirmDelete,
    kSaveFailed,
    kFadeOut,
    kClosed,
    kNotice,  ///< A word to the player over the list, which any answer takes away.
  };
  enum Outcome : int {
    kUndecided,
    kSaved,
    kNotSaved,  ///< The menu never ends so: after a failed save it stays open.
    kLoaded,
    kLoadFailed,
    kDeleted,
    kDeleteFailed,
    kCancelled,
  };

  static inline CSavedataMenu* s_singleton = nullptr;

  CSavedataMenu();

  /// Opens the menu on a block to save or to load into. The pad is on hold during its fades.
  void init(void* block, unsigned blockSize, EMode firstMode);
  void run() override;
  void draw() override;
  /// Removes the mouse areas.
  void finalize();

  /// Lists the slots that can be loaded, newest first, as the folder holds them now, and then a
  /// free slot if there is one: a damaged save is neither listed nor taken for free, nor is a name
  /// that something else bears. Nothing is offered where the folder cannot be read. Returns 1.
  int readHeaders();
  /// Describes a slot in `out`, which has kDetailSize bytes. False when it cannot be loaded.
  static bool getDetailText(int slot, char* out, int* chapter, int /*count*/, long long* stamp);
  enum class Reading { kRead, kUnreadable, kDamaged };
  /// As getDetailText, saying why a slot cannot be loaded.
  static Reading readDetail(int slot, char* out, int* chapter, long long* stamp);
  /// While one lives, getDetailText unwraps every slot into one work copy, instead of taking a
  /// block of the campaign's size for each slot (the heap gives such blocks' pages back).
  class DetailScope {
   public:
    DetailScope();
    ~DetailScope();
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;
  };
  static int getDemoTitleTextID(int chapter);

  /// A failure leaves the old file whole.
  static bool save(const void* block, unsigned blockSize, const char* name);
  /// Saves into the first slot from `slot` on whose name is free, even of files that another
  /// copy of the game made after the list was read; when there is none, into a slot that the
  /// folder, read again, shows free. Returns that slot, or -1.
  static int saveNew(const void* block, unsigned blockSize, int slot);
  /// What the slot's file holds, in short; 0 when there is none.
  static std::uint64_t fingerprint(const char* name);
  /// A failure leaves `block` untouched. The time of writing is reported when `time` is not null.
  static bool load(void* block, unsigned blockSize, const char* name, std::tm* time = nullptr,
                   long long* stamp = nullptr);
  static bool del(const char* name);

  /// Registers the list's click area or, for kSaveOrDelete, the areas of the two-line choice.
  void createTouch(EMode forMode);
  void updateView();
  void uiEvent();

  CSavedataMenuElement& row(int index) { return static_cast<CSavedataMenuElement&>(*rows[index]); }

  std::int32_t top = 0;
  std::int32_t cursor = 0;
  EMode mode = kSave;
  EMode nextMode = kSave;  ///< Takes over when the next fade ends.
  SubState subState = kList;
  SubState afterFade = kList;
  Outcome outcome = kUndecided;
  void* data = nullptr;
  std::uint32_t size = 0;
  std::int32_t fadeTimer = 0;
  std::int32_t choice = 0;  ///< The line of the two-line choice.
  std::int32_t shownRows = 0;
  std::int32_t dataRows = 0;
  std::int32_t fileCount = 0;
  std::int32_t actedSlot = -1;  ///< Of the last save, load or delete.

 private:
  void listSaves();
  void offerFreeSlot();
  /// The saves and, when saving, the free slot after them.
  int listedRows() const { return dataRows + (mode == kSave && hasFreeSlot_); }

  void startFade(int level, SubState then);
  void countFade();
  void close(Outcome result, int sound);

  bool moveChoice();
  void runModeChoice();
  void moveCursor();
  void runList();
  void runConfirmation();
  void act();
  /// False, and the list read again to be shown with a word to the player, when the chosen save
  /// is no longer the one that the list showed.
  bool isStillAsListed();
  void runNotice();

  void drawList();
  void drawQuestion(int question, int firstLine, int secondLine) const;

  bool hasFreeSlot_ = false;
  bool readable_ = true;      ///< The folder could be listed.
  bool damaged_ = false;      ///< A slot's file is there but cannot be loaded.
  bool unreadable_ = false;   ///< A slot's file is there but cannot be read at all.
  std::vector<int> notices_;  ///< Texts to show, first to last, before the list takes input.
};

inline CSavedataMenu& saveMenu() { return *CSavedataMenu::s_singleton; }

/// At the top of the screen, a word on why the saves are not what they seem (another copy of the
/// game is running on them, or may be, or their folder cannot be read), and one below it when the
/// settings cannot be kept. Nothing otherwise.
void drawSavesNotice();

}  // namespace NSavedata
