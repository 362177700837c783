// Naming a new character.
#pragma once

class clsNameEdit {
 public:
  static inline clsNameEdit* s_singleton = nullptr;

  clsNameEdit();
  ~clsNameEdit();

  void setTableFont();
};
