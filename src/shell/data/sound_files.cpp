/*
 * Opens the archives one at a time, with stage_ as the index of the one being read: 0 to 2 are
 * streamed, 3 to 5 resident, and 6 means done. load must be called once to start; after that
 * isLoadEnd opens the rest.
 */
#include "shell/data/sound_files.h"

#include <iterator>

#include "platform/file/file_manager.h"

namespace {

/// The streamed archives, then the resident ones.
constexpr const char* kArchives[] = {"bgm.dat", "msg_en.dat",   "msg_jp.dat",
                                     "se.dat",  "voice_en.dat", "voice_jp.dat"};
constexpr int kStages = std::size(kArchives);

}  // namespace

CFileArcBase* CSoundFileMgr::archiveOfStage(int stage) const {
  if (stage < kSoundFileTypes) return streamed_[stage].get();
  return resident_[stage - kSoundFileTypes].get();
}

void CSoundFileMgr::load() {
  if (stage_ < kSoundFileTypes) {
    streamed_[stage_] = g_pFileMgr->openArcSound(kArchives[stage_]);
  } else if (stage_ < kStages) {
    resident_[stage_ - kSoundFileTypes] = g_pFileMgr->openArc(kArchives[stage_]);
  }
}

bool CSoundFileMgr::isLoadEnd() {
  if (stage_ == kStages) return true;
  CFileArcBase* archive = archiveOfStage(stage_);
  // An archive that did not open counts as finished. After the last one stage_ becomes 6 and load
  // does nothing, so true comes with the next call.
  if (!archive || !archive->isBusy()) {
    ++stage_;
    load();
  }
  return false;
}

void CSoundFileMgr::finalize() {
  for (int stage = 0; stage < kStages; ++stage) {
    if (CFileArcBase* archive = archiveOfStage(stage)) archive->close();
  }
}
