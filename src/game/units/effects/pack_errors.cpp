/*
 * Builds the boxes that report content errors and sets the first one running. BoxChain links each
 * new box behind the last one made; they are created waiting, so nothing shows before start, and
 * afterwards each box brings up the next. The report is made at most once in a run.
 */
#include "game/units/effects/pack_errors.h"

#include <span>

#include "game/units/effects/popups.h"
#include "library/pack/pack_result.h"
#include "shell/data/content_packs.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/content_packs.h"

namespace {

// An open pack is never in error, even with its save error set. For a closed or missing one, only
// the save error counts.
bool isInError(int pack) {
  const int result = saeDlFileResult[pack];
  if (result == kPackOpen) return false;
  return sabDlSaveError[pack] || (result != kPackClosed && result != kPackMissing);
}

/// Message boxes that follow one another.
class BoxChain {
 public:
  void add(std::span<const char* const> lines, bool centred) {
    constexpr int kCentreOfScreen = -1;
    stcMesWk_DL* box = gDLMes_Call(kCentreOfScreen, kCentreOfScreen, 260, 10, 20, 1, centred,
                                   MjColr, static_cast<int>(lines.size()), lines.data());
    // A box that found no job is left out, and the next one is linked to the last that did.
    if (!box) return;
    if (last_) gDLMes_Link(last_, box);
    if (!first_) first_ = box;
    last_ = box;
  }

  void start() const {
    if (first_) gDLMes_SetStep(first_, stcMesWk_DL::kRunning);
  }

 private:
  stcMesWk_DL* first_ = nullptr;
  stcMesWk_DL* last_ = nullptr;
};

void addPackBoxes(BoxChain& chain) {
  constexpr int kHeadLines = 2;
  constexpr int kPacksInBox = 6;
  // The rows can be reused for the next box because gDLMes_Call copies the lines.
  char names[kPacksInBox][64];
  const char* lines[kHeadLines + kPacksInBox] = {GetInProgramText(text::kPackListTitle), ""};
  int listed = 0;
  for (int pack = 0; pack < kContentPacks; ++pack) {
    if (isInError(pack)) {
      lines[kHeadLines + listed] =
          formatText(names[listed], GetInProgramText(text::kPackListRow), pack);
      ++listed;
    }
    // Eight packs in error give a box of six and one of two. Testing `listed` at the last pack
    // avoids a box with a title and no rows.
    if (listed == kPacksInBox || (listed > 0 && pack == kContentPacks - 1)) {
      chain.add(std::span(lines).first(kHeadLines + listed), true);
      listed = 0;
    }
  }
}

}  // namespace

void gDLErrorMessageInit(eDL_MESSAGE) {
  static bool shown = false;
  if (shown || (ss32ErrorCount == 0 && ss32DlSaveErrorCount == 0)) return;
  // Set only once there is something to report, so earlier calls without errors do not use up the
  // one showing.
  shown = true;

  const auto line = GetInProgramText;
  const char* const opening[] = {
      line(text::kPackErrorTitle1), line(text::kPackErrorTitle2), "",
      line(text::kPackErrorCause1), line(text::kPackErrorCause2), line(text::kPackErrorCause3),
      line(text::kPackErrorCause4)};
  const char* const closing[] = {line(text::kPackErrorAdvice1), line(text::kPackErrorAdvice2),
                                 line(text::kPackErrorAdvice3)};
  BoxChain chain;
  chain.add(opening, false);
  addPackBoxes(chain);
  chain.add(closing, false);
  chain.start();
}
