// The credits: nine pictures, one after the other. The menu button cuts them short.
#pragma once

#include <memory>

#include "platform/file/archive.h"
#include "ui/task.h"

namespace STAFF_ROLL {

class clsStaffRollTask : public UI_TASK::clsTaskBase {
 public:
  static inline clsStaffRollTask* s_singleton = nullptr;

  clsStaffRollTask();
  ~clsStaffRollTask() override;

  void initialize() override;
  void finalize() override;
  void update_Before() override;
  void render_Before() override;
  void stateFunction(eFUNC_TYPE function) override;

  /// A member that is missing or damaged leaves its place black.
  void loadTexture(int index, const char* name);
  /// 2 when the roll ends after this picture, else 1.
  int getSceneChangeMode() const { return isLastPicture() || skipped ? 2 : 1; }

 private:
  static constexpr int kPictures = 9;

  struct Picture;

  /// The pictures' opacity, 0 to 255, on its way to a target.
  class Fade {
   public:
    void start(int from, int to);
    void step();
    bool isRunning() const { return time_ >= 0; }
    int alpha() const;

   private:
    int from_ = 255;
    int to_ = 255;
    int time_ = -1;
  };

  bool isLastPicture() const { return pictureIndex == kPictures - 1; }

  void openArchive();
  void loadPictures();
  void startFadeIn();
  void waitForFadeIn();
  void startHold();
  void runHold();
  void endHold();
  bool changePicture();
  void startFadeOut();
  void waitForFadeOut();

  intrusive_ptr<CFileArc> archive;
  std::unique_ptr<Picture> pictures[kPictures];
  Fade fade;
  bool pendingNext = false;  ///< The next picture fades in when this one has faded out.
  int holdTimer = 0;
  int holdFrames = 0;
  int pictureIndex = 0;
  bool skipped = false;
};

}  // namespace STAFF_ROLL
