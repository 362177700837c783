// The settings screen.
#pragma once

#include "ui/task.h"

namespace UI_CONFIG {

class clsConfigTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsConfigTask* s_singleton = nullptr;

  clsConfigTask();
  ~clsConfigTask() override;
};

}  // namespace UI_CONFIG
