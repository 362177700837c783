// The list of the controls, on three pages. The camp menu and the battle's field menu open it.
#pragma once

#include <span>

#include "ui/task.h"

namespace OPERATION_HELP {

class clsOperationHelpTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsOperationHelpTask* s_singleton = nullptr;

  void initialize() override;
  void finalize() override;
  void stateFunction(eFUNC_TYPE function) override;

  /// While it is set, the owner runs this screen in place of its own input.
  bool active = false;

 private:
  /// Registers the mouse areas.
  void setListData();
  void runSelect();
  void turnPage();
  void draw();

  /// The controls on the current page.
  std::span<const int> rows() const;
  int rowCount() const { return static_cast<int>(rows().size()); }

  int top = 0;
  int cursor = 0;
  int page = 0;
};

}  // namespace OPERATION_HELP
