// The credits.
#pragma once

#include "ui/task.h"

namespace STAFF_ROLL {

class clsStaffRollTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsStaffRollTask* s_singleton = nullptr;

  clsStaffRollTask();
  ~clsStaffRollTask() override;
};

}  // namespace STAFF_ROLL
