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

  /// Lists the slots that can be loaded, newest first, and then a free slot if there is one: a
  /// damaged save is neither listed nor taken for free. Returns 1.
  int readHeaders();
  /// Describes a slot in `out`, which has kDetailSize bytes. False when it cannot be loaded.
  static bool getDetailText(int slot, char* out, int* chapter, int /*count*/, long long* stamp);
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

  void drawList();
  void drawQuestion(int question, int firstLine, int secondLine) const;

  bool hasFreeSlot_ = false;
};

inline CSavedataMenu& saveMenu() { return *CSavedataMenu::s_singleton; }

}  // namespace NSavedata
