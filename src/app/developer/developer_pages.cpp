// The pages of the developer overlay: the texture viewer, the sound tester and the heap's figures.
#include <algorithm>

#include "app/developer/developer_menus.h"
#include "engine/graphics/device.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/textures/texture.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "platform/input/pad_manager.h"
#include "platform/memory/program_heap.h"
#include "shell/draw/depths.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"

namespace {

constexpr int kWhite[4] = {255, 255, 255, 255};
constexpr int kSelected[4] = {64, 128, 128, 255};
constexpr int kHeading[4] = {0, 255, 255, 255};

// Goes through the manager's single pad, so CPadMgr must exist before a page runs or draws.
CPad& thePad() { return CPadMgr::s_singleton->pad; }

/// 1, -1 or 0.
int direction(pad::Bits less, pad::Bits more) {
  // Each comparison counts as 0 or 1. With only `more` repeating the result is 1 - 0 = 1, with
  // only `less` it is 0 - 1 = -1, and with both they cancel to 0.
  return ((thePad().repeat & more) != 0) - ((thePad().repeat & less) != 0);
}

void print(int y, int depth, const int* colour, const char* format, auto... arguments) {
  char line[128];
  draw_mj(0, y, depth, colour, formatText(line, format, arguments...), 8);
}

}  // namespace

bool CGraTex_DeveMenu::run() {
  // The index may leave the list here, since the number of textures is known only in `disp`, which
  // brings it back into range.
  index_ +=
      direction(pad::kDpadLeft, pad::kDpadRight) + 10 * direction(pad::kDpadUp, pad::kDpadDown);
  thePad().clearAllBtn();
  return true;
}

void CGraTex_DeveMenu::disp() {
  std::vector<CGraTex*> textures;
  // The linked list is gathered afresh at each draw, because textures come and go between frames
  // and the index needs a count and direct access.
  for (CGraTex* view = CGraTex::deveLinkTop; view; view = view->deveLinkNext) {
    textures.push_back(view);
  }
  const int count = static_cast<int>(textures.size());
  // Must come before the wrap, which has no valid index to give for an empty list.
  if (count == 0) return;
  // Wraps to the opposite end without carrying a remainder: with 12 textures, -1 becomes 11, and 5
  // + 10 = 15 becomes 0, not 3.
  index_ = index_ < 0 ? count - 1 : index_ >= count ? 0 : index_;

  const CGraTexRes& image = *textures[index_]->resource;
  CGraDraw::drawTex(textures[index_], 0, 0, kDeveloperPictureDepth,
                    std::min<int>(image.width, kScreenWidth),
                    std::min<int>(image.height, kScreenHeight), 0xFFFFFFFF, CGraDraw::ABM_DEFAULT);
  print(0, kTextDepth, kWhite, "GraTex Info(%03d/%03d) %dx%d name:%s", index_, count, image.width,
        image.height, image.name);
  thePad().clearAllBtn();
}

bool CSound_DeveMenu::run() {
  CPad& input = thePad();
  // A frame that confirms changes neither number nor row, so what is played is what was last
  // shown.
  if (input.trigger & pad::kConfirm) {
    playSelected();
  } else {
    // Triangle is tested first, so holding both buttons steps by 100.
    const int step = input.now & pad::kTriangle ? 100 : input.now & pad::kSquare ? 1000 : 1;
    numbers_[row_] += step * direction(pad::kDpadLeft, pad::kDpadRight);
    // Adding kRows keeps the left side of % from going negative, which would index outside
    // `numbers_`. Up from row 0 gives (0 + 4 - 1) % 4 = 3, and down from row 3 gives 8 % 4 = 0.
    row_ = (row_ + kRows + direction(pad::kDpadUp, pad::kDpadDown)) % kRows;
  }
  input.clearAllBtn();
  return true;
}

void CSound_DeveMenu::playSelected() const {
  const int number = numbers_[row_];
  switch (row_) {
    case kMusic: BGMplay(number, kFullVolume); break;
    case kMessage: SndMsg_Play(0, number, kFullVolume); break;
    case kEffect: SEplay(number); break;
    case kVoice: SndVoice_Play(number, kFullVolume); break;
  }
}

void CSound_DeveMenu::disp() {
  // Must stay in the order of Row, which also picks the player in `playSelected`.
  constexpr const char* kLabels[kRows] = {"BGM_%d", "MSG_%d", "SE_%d", "VOICE_%d"};
  for (int row = 0; row < kRows; ++row) {
    print(5 + 17 * row, kTextDepth, row == row_ ? kSelected : kWhite, kLabels[row], numbers_[row]);
  }
}

void CGmemHeap_DeveMenu::disp() {
  constexpr std::uint32_t kKiB = 1024;
  // A damaged free list leaves these as they are.
  std::uint32_t lowestLargest = 0, lowestTotal = 0, highestCount = 0, largest = 0, total = 0,
                count = 0;
  const bool intact = GmemHeap1_checkEmptySize(&lowestLargest, &lowestTotal, &highestCount,
                                               &largest, &total, &count);
  std::uint32_t smallFree, smallUsed, smallLargest;
  GmemHeap_smallHeapSizes(&smallFree, &smallUsed, &smallLargest);

  print(188, kDeveloperPictureDepth, kHeading, "Gmem Heap Info");
  print(202, kDeveloperPictureDepth, kWhite, "MEM%d", 1);
  // Division drops the remainder, so 1535 bytes show as 1 KB. When the line ends in "err!", the
  // figures taken from the check are the zeros set above.
  print(216, kDeveloperPictureDepth, kWhite, "L:%6dKB %6dKB/%6dKB %s",
        GmemHeap_largeHeapSpan() / kKiB, total / kKiB, lowestTotal / kKiB, intact ? "" : "err!");
  print(230, kDeveloperPictureDepth, kWhite, "          %6dKB/%6dKB %2d/%2d", largest / kKiB,
        lowestLargest / kKiB, count, highestCount);
  print(244, kDeveloperPictureDepth, kWhite, "s:%6dKB fr:%6dKB+us:%6dKB", 0, smallFree / kKiB,
        smallUsed / kKiB);
  print(258, kDeveloperPictureDepth, kWhite, "             mx:%6dKB", smallLargest / kKiB);
}
