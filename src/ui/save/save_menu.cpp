/*
 * Runs the save, load and delete screen as a state machine that run() advances once a frame.
 * init() only resets it; the first run() reads the folder, then the screen fades in, shows any
 * notices and hands control to the list. A confirmed row leads to a yes or no question, and act()
 * does the work after checking that the file is still the one listed. Success, a failed load, a
 * failed delete and cancel end in a fade to black, while a failed save returns to the list. The
 * areas, the cursor and the drawing share the row order that listSaves() leaves.
 */
#include "ui/save/save_menu.h"

#include <algorithm>

#include "engine/compat/draw2d.h"
#include "game/units/sound.h"
#include "platform/log.h"
#include "platform/store/cloud_storage.h"
#include "records/ids/sounds.h"
#include "shell/data/boot_data.h"
#include "shell/data/ui_textures.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_registry.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/saves.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace NSavedata {
namespace {

using mouse_area::kSaveSlots;
using mouse_area::kSaveSlotsDown;
using mouse_area::kSaveSlotsUp;

// The same two lines serve the choice between saving and deleting and each later yes or no
// question, where the first line is yes.
constexpr MenuAreas kChoiceAreas = mouse_area::kSaveOrDelete;
enum Choice { kFirstLine, kSecondLine };

constexpr int kFadeFrames = 15;
/// From one notice at the top of the screen to the next below it: a window of one line is
/// kLineHeight + 10 high, and two must not touch.
constexpr int kNoticeStep = kLineHeight + 13;
// Chapters up to 16 get the first save icon and those from 17 on the second.
constexpr int kLastMainChapter = 16;

constexpr int kPageRows = 3;
constexpr int kListLeft = 20;
constexpr int kListTop = 42;
// With three rows to a page the rows start at 42, 117 and 192.
constexpr int kRowStep = 75;
constexpr int kRowWidth = CSavedataMenuElement::getWINDOW_WIDTH();
constexpr int kRowHeight = CSavedataMenuElement::getWINDOW_HEIGHT();

// The old area goes first because the same ids are registered again whenever the folder is read
// anew or the mode changes.
void replaceArea(int id, int x, int y, int w, int h, Touch::eTOUCH_MODE mode) {
  TOUCH_EVENT::resetMouseEvent(id);
  TOUCH_EVENT::addMouseEventRect(id, x, y, w, h, mode);
}

// The two strips are 8 high and touch the list: the upper runs from 34 to 42, the lower from 264,
// where the third row ends. The flag is set through the registry right after the registration, as
// the lookup's result is used without a test for null.
void addScrollArea(int id, int y) {
  replaceArea(id, kListLeft, y, kRowWidth, 8, Touch::kHover);
  touchRegistry().getData(id, false)->fixedScroll = true;
}

bool confirmed(const MenuAreas& menu) { return pressed(pad::kConfirm) || clicked(menu.box); }

void drawNotice(int y, int id, const int* colour = COL_TS) {
  const char* notice = GetInProgramText(id);
  DrawStrWindow(240, y, GetStrWidth(notice) + 21, kSaveNoticeDepth, kSaveNoticeTextDepth, colour,
                kMenuLevel, 'c', 't', {notice});
}

/// 0 while this copy holds the saves.
int sharedNotice(const STEAM::CSteamRemoteStorage& cloud) {
  switch (cloud.Holder()) {
    case store::RemoteStorage::Hold::kThisCopy: return 0;
    case store::RemoteStorage::Hold::kAnotherCopy: return text::kSavesShared;
    case store::RemoteStorage::Hold::kUnknown: return text::kSavesUnlockable;
  }
  return 0;
}

}  // namespace

CSavedataMenu::CSavedataMenu() {
  // The elements are made once and reused by each reading. Sorting only moves the pointers, and
  // row() has an element to give even when nothing is listed.
  rows.resize(kSlotCount);
  std::ranges::generate(rows, [] { return std::make_unique<CSavedataMenuElement>(); });
}

// Keeps the pointer to the block and not a copy, so the block must outlive the menu's work. The
// pad stays held until the first fade has ended.
void CSavedataMenu::init(void* block, unsigned blockSize, EMode firstMode) {
  mode = nextMode = firstMode;
  subState = kReadSlots;
  outcome = kUndecided;
  data = block;
  size = blockSize;
  for (int i = 0; i < kSlotCount; ++i) {
    row(i).hasData = false;
    row(i).stamp = 0;
  }
  dataRows = 0;
  hasFreeSlot_ = false;
  notices_.clear();
  top = 0;
  choice = kFirstLine;
  PAD::setPadHold(true);
}

void CSavedataMenu::finalize() {
  TOUCH_EVENT::resetMouseEvent(kSaveSlots);
  TOUCH_EVENT::resetMouseEvent(kSaveSlotsUp);
  TOUCH_EVENT::resetMouseEvent(kSaveSlotsDown);
  TOUCH_EVENT::resetMouseEvent(kChoiceAreas);
}

// The order matters: listSaves() stops by fileCount, offerFreeSlot() writes behind the rows that
// listSaves() filled, and createTouch() sizes the list's area by fileCount. This also runs again
// in the middle of the menu, when isStillAsListed() finds a change.
int CSavedataMenu::readHeaders() {
  auto& cloud = *STEAM::CSteamRemoteStorage::s_singleton;
  cursor = top = 0;
  // A save is checked against the game tables, as it would be played. Without them the program
  // ends with the frame.
  if (!first_loadingVM()) return 1;
  // Another copy of the game may have changed the folder since it was last listed.
  readable_ = cloud.Refresh();
  fileCount = cloud.FileCount();
  listSaves();
  offerFreeSlot();
  // The notices queue in this order and are shown one at a time, each until it is answered.
  if (const int shared = sharedNotice(cloud)) notices_.push_back(shared);
  if (unreadable_) notices_.push_back(text::kSavesUnreadableFiles);
  if (damaged_) notices_.push_back(text::kSavesDamaged);

  // These areas belong to places on the screen, not to saves. moveCursor() adds `top` to find the
  // entry under one.
  for (int i = 0; i < kPageRows; ++i) {
    replaceArea(kSaveSlots.row(i), kListLeft, kListTop + kRowStep * i, kRowWidth, kRowHeight,
                Touch::kHover);
  }
  addScrollArea(kSaveSlotsUp, 34);
  addScrollArea(kSaveSlotsDown, 264);
  createTouch(mode);
  return 1;
}

void CSavedataMenu::listSaves() {
  using Entry = STEAM::CSteamRemoteStorage::Entry;
  const auto& cloud = *STEAM::CSteamRemoteStorage::s_singleton;
  const DetailScope oneWorkCopy;
  dataRows = 0;
  damaged_ = unreadable_ = false;
  // The search ends early once as many saves are listed as there are files. With 3 files in slots
  // 0, 4 and 9 it stops after slot 9; a file that cannot be listed does not count, so the search
  // then goes on to the last slot.
  for (int slot = 0; slot < kSlotCount && dataRows < fileCount; ++slot) {
    const SlotName name(slot);
    const Entry entry = cloud.FileEntry(name);
    if (entry == Entry::kAbsent) continue;
    if (entry == Entry::kNotAFile) {
      err_printf("%s is not a file, so it is no save\n", static_cast<const char*>(name));
      continue;
    }
    if (entry == Entry::kEmpty) err_printf("%s is empty\n", static_cast<const char*>(name));
    char detail[kDetailSize];
    int chapter = 0;
    long long stamp = 0;
    // An empty file counts as damaged without being read.
    const Reading read =
        entry == Entry::kEmpty ? Reading::kDamaged : readDetail(slot, detail, &chapter, &stamp);
    // The save is left out of the list and only raises a notice. Its slot still is not absent, so
    // offerFreeSlot() passes over it and no new save is offered there.
    if (read != Reading::kRead) {
      (read == Reading::kUnreadable ? unreadable_ : damaged_) = true;
      continue;
    }
    CSavedataMenuElement& listed = row(dataRows++);
    listed.setDetail(detail, GetInProgramText(getDemoTitleTextID(chapter)));
    listed.setIconpTexture(
        uiTexture(chapter <= kLastMainChapter ? ui_texture::kSaveIcon0 : ui_texture::kSaveIcon1));
    listed.slot = slot;
    listed.hasData = true;
    listed.stamp = stamp;
    // isStillAsListed() compares this with the file before anything is done to it.
    listed.fingerprint = fingerprint(name);
  }
  // Only the filled rows are sorted, as those behind them hold no current save. Saves that compare
  // equal stay in slot order.
  std::stable_sort(rows.begin(), rows.begin() + dataRows,
                   [](const auto& a, const auto& b) { return sortClass::cmp(a.get(), b.get()); });
}

void CSavedataMenu::offerFreeSlot() {
  using Entry = STEAM::CSteamRemoteStorage::Entry;
  const auto& cloud = *STEAM::CSteamRemoteStorage::s_singleton;
  // Looks for the lowest absent slot. A slot with a damaged file or a folder in it is taken.
  int slot = 0;
  while (slot < kSlotCount && cloud.FileEntry(SlotName(slot)) != Entry::kAbsent) ++slot;
  hasFreeSlot_ = readable_ && slot < kSlotCount;
  if (!hasFreeSlot_) return;

  // A free slot means that fewer than kSlotCount saves were listed, so there is a row behind the
  // last one. Its hasData of false is what marks it as a new save later on.
  CSavedataMenuElement& entry = row(dataRows);
  entry.setDetail(GetInProgramText(text::kSaveNewData), "");
  entry.setIconpTexture(uiTexture(ui_texture::kNewSaveIcon));
  entry.slot = slot;
  entry.hasData = false;
}

void CSavedataMenu::createTouch(EMode forMode) {
  if (forMode == kSaveOrDelete) {
    // The box takes the clicks and the two halves of 22 tell which line is pointed at. The numbers
    // match the window that drawQuestion() draws, so both must move together.
    replaceArea(kChoiceAreas.box, 208, 136, 70, 44, Touch::kLeftButton);
    replaceArea(kChoiceAreas.row(kFirstLine), 208, 136, 70, 22, Touch::kHover);
    replaceArea(kChoiceAreas.row(kSecondLine), 208, 158, 70, 22, Touch::kHover);
    return;
  }
  // Saving adds a row for the new entry, and a page caps the total. One file while saving covers 2
  // rows, which makes 75 * 2 - 3 = 147, without the gap under the last row.
  const int covered = std::min(fileCount + (forMode == kSave), kPageRows);
  replaceArea(kSaveSlots.box, kListLeft, kListTop, kRowWidth, kRowStep * covered - 3,
              Touch::kLeftButton);
}

void CSavedataMenu::run() {
  switch (subState) {
    case kReadSlots:
      readHeaders();
      subState = kFadeIn;
      break;
    case kFadeIn: startFade(kFadeClear, mode == kSaveOrDelete ? kChooseMode : kList); break;
    case kFading: countFade(); break;
    case kChooseMode: uiEvent(); break;
    case kFadeOut:
      // The areas are removed as the fade begins, so the mouse has nothing left to touch while the
      // screen goes dark.
      startFade(kFadeBlack, kClosed);
      finalize();
      break;
    default: break;
  }
  uiEvent();
  // Comes after the input, so that positions and colours already show this frame's cursor.
  updateView();
  for (const auto& entry : rows) entry->run();
}

void CSavedataMenu::startFade(int level, SubState then) {
  set_fade(level, kFadeFrames);
  fadeTimer = kFadeFrames;
  afterFade = then;
  subState = kFading;
}

// Fifteen calls count the timer down and the sixteenth moves on, which also frees the pad.
void CSavedataMenu::countFade() {
  if (fadeTimer > 0) {
    --fadeTimer;
    return;
  }
  PAD::setPadHold(false);
  // Waiting notices come before the list. The mode changes only here, so the old screen is still
  // the one drawn while it fades out.
  subState = afterFade == kList && !notices_.empty() ? kNotice : afterFade;
  mode = nextMode;
}

// The outcome is set at once, but kClosed is reached only after the fade.
void CSavedataMenu::close(Outcome result, int sound) {
  answerInput(sound);
  PAD::setPadHold(true);
  outcome = result;
  subState = kFadeOut;
}

void CSavedataMenu::updateView() {
  shownRows = mode == kLoad || mode == kDelete ? dataRows : 0;
  for (int i = 0; i < listedRows(); ++i) {
    // The centre of the row, counted from the top of the page: with `top` at 2, entry 3 lies 75
    // below the first place. Entries above `top` are hidden.
    const float y = kListTop + kRowHeight / 2 + kRowStep * (i - top);
    row(i).setPos({240, y, 0});
    row(i).setColor(i == cursor ? COL_W : COL_W3);
    row(i).setView(i >= top);
  }
}

// States without a case here, such as the fades, take no input.
void CSavedataMenu::uiEvent() {
  switch (subState) {
    case kChooseMode: runModeChoice(); break;
    case kList: runList(); break;
    case kConfirmSave:
    case kConfirmLoad:
    case kConfirmDelete: runConfirmation(); break;
    case kSaveFailed:
      if (!PAD::isOK() && !PAD::isCancel()) break;
      answerInput(se::kAccept);
      subState = kList;
      break;
    case kNotice: runNotice(); break;
    default: break;
  }
}

void CSavedataMenu::runNotice() {
  if (notices_.empty()) {
    subState = kList;
    return;
  }
  if (!PAD::isOK() && !PAD::isCancel()) return;
  // Uses up the press, so that one press does not answer the next notice as well.
  answerInput(se::kAccept);
  notices_.erase(notices_.begin());
  if (notices_.empty()) subState = kList;
}

// Not a flip: up always picks the first line and down the second, on a repeat as well.
bool CSavedataMenu::moveChoice() {
  // Keys go before the pointer. Callers do nothing more in a frame that changed the line, so a
  // choice is seen to move before it can be confirmed.
  const int before = choice;
  if (const bool up = pushed(pad::kUp); up || pushed(pad::kDown)) {
    keyreset();
    choice = up ? kFirstLine : kSecondLine;
  } else if (const int line = pointedRow(kChoiceAreas); line >= 0) {
    choice = line;
  }
  if (choice != before) SEplay(se::kCursor);
  return choice != before;
}

void CSavedataMenu::runModeChoice() {
  if (moveChoice()) return;
  if (confirmed(kChoiceAreas)) {
    answerInput(se::kAccept);
    // Only nextMode is set, since `mode` still decides what is drawn during the fade. The fade
    // leads to kFadeIn, which brings up the list.
    nextMode = choice == kFirstLine ? kSave : kDelete;
    outcome = kUndecided;
    startFade(kFadeBlack, kFadeIn);
    createTouch(nextMode);
  } else if (PAD::isCancel()) {
    close(kCancelled, se::kCancel);
  }
}

void CSavedataMenu::moveCursor() {
  const int before = cursor;
  // Stops at both ends and does not wrap. The page follows just far enough to hold the cursor:
  // going from 2 to 3 with `top` at 0 clamps it to between 1 and 3, so it becomes 1.
  const auto step = [this](int direction) {
    if (cursor + direction < 0 || cursor + direction >= listedRows()) return;
    cursor += direction;
    top = std::clamp(top, cursor - (kPageRows - 1), cursor);
  };

  if (const bool up = pushed(pad::kUp) || pushed(pad::kWheelUp);
      up || pushed(pad::kDown) || pushed(pad::kWheelDown)) {
    keyreset();
    step(up ? -1 : 1);
  }
  for (int i = 0; i < kPageRows && top + i < listedRows(); ++i) {
    if (PAD::isMouseDown(kSaveSlots.row(i))) cursor = top + i;
  }
  if (PAD::isMouseScrollUp(kSaveSlotsUp)) step(-1);
  if (PAD::isMouseScrollDown(kSaveSlotsDown)) step(1);
  if (cursor != before) SEplay(se::kCursor);
}

void CSavedataMenu::runList() {
  // Runs before the test for a confirm, so that a press on a row selects it before a click counts
  // for it.
  moveCursor();
  if (!confirmed(kSaveSlots)) {
    if (PAD::isCancel()) close(kCancelled, se::kCancel);
    return;
  }
  // With nothing to pick, a confirm leaves the menu as a cancel does.
  if (listedRows() == 0) {
    answerInput(se::kCancel);
    outcome = kCancelled;
    subState = kFadeOut;
    return;
  }
  answerInput(se::kAccept);
  // Each question starts on no, so a second quick confirm changes nothing.
  choice = kSecondLine;
  subState = mode == kSave ? kConfirmSave : mode == kLoad ? kConfirmLoad : kConfirmDelete;
  createTouch(kSaveOrDelete);
}

void CSavedataMenu::runConfirmation() {
  if (moveChoice()) return;
  const bool answered = confirmed(kChoiceAreas);
  if (answered && choice == kFirstLine) {
    act();
  } else if (answered || PAD::isCancel()) {
    answerInput(se::kCancel);
    subState = kList;
  }
}

bool CSavedataMenu::isStillAsListed() {
  const CSavedataMenuElement& chosen = row(cursor);
  const SlotName name(chosen.slot);
  auto& cloud = *STEAM::CSteamRemoteStorage::s_singleton;
  // A folder that cannot be listed counts as changed, because nothing then shows that the file is
  // the same.
  const bool listed = cloud.Refresh();
  // A new save finds a free name by itself.
  if (listed && (!chosen.hasData || fingerprint(name) == chosen.fingerprint)) {
    return true;
  }
  err_printf("%s is not the save that the list showed any more, so the list is read again\n",
             static_cast<const char*>(name));
  readHeaders();
  // Goes to the front, so the player learns why the list changed before the notices that the new
  // reading added.
  notices_.insert(notices_.begin(), text::kSavesChanged);
  answerInput(se::kCancel);
  subState = kNotice;
  return false;
}

void CSavedataMenu::act() {
  // After a failed check the rows have been read again and the cursor is back at 0, so going on
  // would act on a different save.
  if (!isStillAsListed()) return;
  const SlotName name(row(cursor).slot);
  // A new save may end up in another slot than the one offered. saveNew() then replaces this value
  // with its result, and a negative result means failure.
  actedSlot = row(cursor).slot;
  if (subState == kConfirmSave) {
    // A new save never takes the place of a file, not even of one made since the list was read.
    if (row(cursor).hasData ? save(data, size, name)
                            : (actedSlot = saveNew(data, size, actedSlot)) >= 0) {
      return close(kSaved, se::kAccept);
    }
    err_printf("Failed to save.\n");
    // Uses up the confirming press, which would otherwise be left to answer the failure notice.
    // The menu stays open, so the player can try another slot.
    keyreset();
    subState = kSaveFailed;
  } else if (subState == kConfirmLoad) {
    if (load(data, size, name)) return close(kLoaded, se::kAccept);
    err_printf("Failed to load.\n");
    close(kLoadFailed, se::kCancel);
  } else {
    if (del(name)) return close(kDeleted, se::kAccept);
    err_printf("Failed to delete.\n");
    close(kDeleteFailed, se::kCancel);
  }
}

void CSavedataMenu::draw() {
  _Draw2dZ(0, 0, 480, 272, kSaveShadeDepth, 0x80000000, nullptr, nullptr);
  if (mode == kSaveOrDelete) {
    return drawQuestion(text::kSaveOrDeleteQuestion, text::kSaveWord, text::kDeleteWord);
  }
  drawList();
  switch (subState) {
    case kConfirmSave:
      drawQuestion(row(cursor).hasData ? text::kOverwriteQuestion : text::kNewSaveQuestion,
                   text::kYes, text::kNo);
      break;
    case kConfirmLoad: drawQuestion(text::kLoadQuestion, text::kYes, text::kNo); break;
    case kConfirmDelete: drawQuestion(text::kDeleteQuestion, text::kYes, text::kNo); break;
    case kSaveFailed: drawNotice(136, text::kSaveFailedNotice, MjColr); break;
    case kNotice:
      if (!notices_.empty()) drawNotice(136, notices_.front());
      break;
    default: break;
  }
}

void CSavedataMenu::drawList() {
  // An unreadable folder gets its own notice, since an empty list then does not mean that there
  // are no saves.
  if (!readable_) {
    drawNotice(88, text::kSavesUnreadable);
  } else if (mode != kSave && shownRows == 0) {
    drawNotice(88, text::kNoSavesNotice);
  }
  drawNotice(8, mode == kSave   ? text::kSaveWord
                : mode == kLoad ? text::kLoadWord
                                : text::kDeleteWord);

  const int count = listedRows();
  for (int i = 0; i < count; ++i) row(i).draw();
  if (count > dataRows) ++shownRows;
  // Brings the cursor back when fewer rows are left: with 2 rows and the cursor at 2 it becomes 1
  // and `top` 0, and with none both become 0.
  if (mode == kDelete && cursor >= count) {
    cursor = std::max(0, count - 1);
    top = std::max(0, count - kPageRows);
  }
  pr_UpDown(static_cast<int>(row(top).getRectLeft_()), static_cast<int>(row(top).getRectTop_()) - 4,
            kRowWidth, 233, top, kPageRows, count);
}

void CSavedataMenu::drawQuestion(int question, int firstLine, int secondLine) const {
  drawNotice(88, question);
  draw_window_c(208, 136, kSaveNoticeDepth, 70, 44, COL_W, kMenuLevel);
  menu::drawAnswers({.x = 216,
                     .y = 141,
                     .pointerX = 208,
                     .colour = COL_TS,
                     .depth = kSaveNoticeTextDepth,
                     .pointerDepth = kSaveNoticeTextDepth + 10,
                     .first = firstLine,
                     .second = secondLine},
                    choice);
}

// Works without the menu being open. The second notice moves down only if a first one was drawn,
// and an unlisted folder hides the notice about who holds the saves.
void drawSavesNotice() {
  const auto* cloud = STEAM::CSteamRemoteStorage::s_singleton;
  if (!cloud) return;
  int y = 8;
  if (!cloud->IsListed()) {
    drawNotice(y, text::kSavesUnreadable);
    y += kNoticeStep;
  } else if (const int shared = sharedNotice(*cloud)) {
    drawNotice(y, shared);
    y += kNoticeStep;
  }
  if (CGameConfig::s_singleton && !gameConfig().isKept()) drawNotice(y, text::kSettingsNotKept);
}

}  // namespace NSavedata
