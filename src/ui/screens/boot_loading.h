// The first screen: a loading picture on black, for as long as the sound archives take to open.
#pragma once

#include "ui/task.h"

class clsStartLoadTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsStartLoadTask* s_singleton = nullptr;

  void initialize() override;
  void render_Before() override;
  void stateFunction(eFUNC_TYPE function) override;

 private:
  void state_Load_Init();
  void state_Load_Update();
};
