// The settings screen: mouse, texture filter, vertical sync, skin, and the key and pad bindings.
// The options screen opens it. It edits the settings in place and writes them out when it closes.
#pragma once

#include <cstdint>

#include "platform/input/key_config.h"
#include "ui/task.h"

namespace UI_CONFIG {

class clsConfigTask : public UI_TASK::clsTaskBase {
 public:
  enum State : int { kSelect, kKeyConfig, kPadConfig, kScreenSelect };
  enum Row : int { kMouse, kFilter, kVSync, kSkin, kKeyboard, kGamePad, kDefaults, kRowCount };
  enum BindMode : int { kBrowsing, kWaitingForInput, kAskingToSave };

  /// A place in the bindings, whose rows are numbered through all pages.
  struct BindingList {
    std::int32_t cursor = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t visible = 0;
    std::int32_t page = 0;

    /// Puts the cursor on the page's first row.
    void openPage(int number);
  };

  /// Type 0 is the default size.
  static constexpr int kResolutionTypes = 17;

  static inline clsConfigTask* s_singleton = nullptr;

  void initialize() override;
  void finalize() override;
  void stateFunction(eFUNC_TYPE function) override;

  /// Leaves the bindings alone.
  void setDefault();

  /// An unknown type has an empty label.
  void getResolutionText(int type, char* dst, int len) const;
  void drawResolution(int type, int x, int y, int z, const int* colour) const;
  /// Gives kDisplayListed the type's size; an unknown type is the default.
  void setResolution(int type);
  /// Offers the default alone.
  void checkResolution();

  /// While it is set, the owner runs this screen in place of its own.
  bool active = false;
  std::int32_t selectCursor = kMouse;  ///< Kept from one opening to the next.
  BindingList keyList;  ///< Its cursor is also the answer to either device's save question.
  BindMode bindMode = kBrowsing;
  std::uint16_t bindings[kBindingSlots] = {};  ///< The copy that is being edited.
  std::uint16_t bindOld = 0;                   ///< What slot `bindIndex` held before the wait.
  std::int32_t bindIndex = 0;
  BindingList padList;
  bool resAvailable[kResolutionTypes] = {};
  std::int32_t resList[kResolutionTypes] = {};
  std::int32_t resCount = 0;
  std::int32_t resTop = 0;
  std::int32_t resCursor = 0;
  bool savedMouse = false;  ///< The resolution list forces the mouse on.

 private:
  void runSelect();
  void runSwitchRow();
  void runCommandRow();
  void drawSelect();

  // The keyboard's and the pad's pages are one machine.
  bool editsPad() const { return curState == kPadConfig; }
  BindingList& bindingList() { return editsPad() ? padList : keyList; }
  void readLiveBindings(std::uint16_t* out) const;
  void openBindings();
  void runBindings();
  void closeBindings();
  void browseBindings();
  void moveBindingCursor();
  void turnBindingPage(int direction);
  void chooseBindingRow();
  void leaveBindings();
  void waitForInput();
  void askToSave();
  void applyBindings();
  void drawBindings();
  void drawSaveQuestion();

  void openResolutions();
  void runResolutions();
  void closeResolutions();
  void applyResolution(int type);
  void drawResolutions();
};

}  // namespace UI_CONFIG
