// The help screen of the controls.
#pragma once

#include "ui/task.h"

namespace OPERATION_HELP {

class clsOperationHelpTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsOperationHelpTask* s_singleton = nullptr;

  clsOperationHelpTask();
  ~clsOperationHelpTask() override;
};

}  // namespace OPERATION_HELP
