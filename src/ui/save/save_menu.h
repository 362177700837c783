// The save-slot menu.
#pragma once

namespace NSavedata {

class CSavedataMenu {
 public:
  static inline CSavedataMenu* s_singleton = nullptr;

  CSavedataMenu();
  ~CSavedataMenu();
};

}  // namespace NSavedata
