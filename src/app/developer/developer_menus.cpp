/*
 * Lays developer pages over the running game and switches them by pad. createDeveloperMenus builds
 * the manager and its pages; after that, run handles the buttons and the current page, and disp
 * draws. Combinations work while Start is held, and buttons they use are mostly cleared from the
 * shared pad. armed_ links the press of Start and Select to the later release that shows or hides
 * the pages.
 */
#include "app/developer/developer_menus.h"

#include <GLFW/glfw3.h>

#include "platform/clock.h"
#include "platform/input/devices.h"
#include "platform/input/pad_manager.h"
#include "platform/log.h"
#include "platform/singleton.h"
#include "shell/achievements.h"

namespace {

constexpr std::size_t kMaxPages = 20;

// Goes through the singleton on each call, so the pad manager must exist before a page or the
// manager reads input.
CPad& thePad() { return CPadMgr::s_singleton->pad; }

}  // namespace

void createDeveloperMenus() {
  CDeveMgr* menus = createSingleton<CDeveMgr>("CDeveMgr");
  menus->on = true;
  menus->addMenu(new CGraTex_DeveMenu, true);
  menus->addMenu(new CSound_DeveMenu, true);
}

bool CDeveMenu::inpLstX(int& index, int count) {
  return CPadMgr::s_singleton->pad_inpLst(index, count, pad::kDpadLeft, pad::kDpadRight, 0, 0, 0,
                                          0);
}

bool CDeveMenu::inpLstY(int& index, int count) {
  return CPadMgr::s_singleton->pad_inpLst(index, count, pad::kDpadUp, pad::kDpadDown, 0, 0, 0, 0);
}

void CDeveMenu::clearBtn(pad::Bits mask) { thePad().clearBtn(mask); }

void CDeveMgr::init() {
  on = true;
  pagesShown_ = heapPageShown_ = armed_ = false;
  current_ = 0;
  // No page has index -1, so the first page shown counts as a change and gets its init().
  ranLast_ = -1;
}

void CDeveMgr::term() {
  if (CDeveMenu* page = pageAt(current_)) page->term();
  heapPage_.term();
  while (!pages_.empty()) delMenu(pages_.back());
}

CDeveMenu* CDeveMgr::pageAt(int index) const {
  return index >= 0 && index < std::ssize(pages_) ? pages_[index] : nullptr;
}

int CDeveMgr::addMenu(CDeveMenu* page, bool owned) {
  // A page beyond the limit is not taken: its owned flag stays as it was, and the returned count
  // does not grow.
  if (pages_.size() < kMaxPages) {
    page->owned = owned;
    pages_.push_back(page);
  }
  return static_cast<int>(pages_.size());
}

void CDeveMgr::delMenu(CDeveMenu* page) {
  if (std::erase(pages_, page) == 0) return;
  if (page->owned) delete page;
  // If the last of three pages was selected and is deleted, index 2 no longer exists and the
  // selection drops to 1.
  if (current_ > 0 && !pageAt(current_)) --current_;
}

bool CDeveMgr::run() {
  if (!on) return false;
  const CPad& input = thePad();
  if (input.trigger & pad::kStart && input.now & pad::kSelect) armed_ = true;
  if (input.now & pad::kStart) runStartCombinations();
  if (frameStop_) frameStop();
  // The pages toggle when Start is let go, not when it is pressed, which leaves time for a
  // combination to disarm it.
  if (armed_ && input.previous & pad::kStart && !(input.now & pad::kStart)) {
    pagesShown_ = !pagesShown_;
    armed_ = false;
  }
  if (pagesShown_) dispDeveMenus();
  return true;
}

void CDeveMgr::runStartCombinations() {
  CPad& input = thePad();
  if (input.now & pad::kL && input.now & pad::kR) {
    err_printf("STEAM::CSteamAchivement::getInstance().ResetAchivement\n");
    STEAM::CSteamAchivement::s_singleton->ResetAchivement();
  }
  if (input.trigger & pad::kR) {
    frameStop_ = !frameStop_;
    input.clearBtn(pad::kStart | pad::kR);
  }
  const auto toggleOn = [&](pad::Bits button, bool& setting) {
    if (!(input.trigger & button)) return;
    setting = !setting;
    input.clearBtn(button);
    // Disarmed so that letting go of Start after this combination does not also toggle the pages.
    armed_ = false;
  };
  toggleOn(pad::kCross, mode_);
  toggleOn(pad::kSquare, option_);

  // Down and up repeated together cancel out, though the pages still show.
  if (input.repeat & (pad::kDpadDown | pad::kDpadUp) && !pages_.empty()) {
    const int count = static_cast<int>(pages_.size());
    const int step = ((input.repeat & pad::kDpadDown) != 0) - ((input.repeat & pad::kDpadUp) != 0);
    // Adding count keeps the sum from going negative: with three pages, up from 0 gives (0 + 3 -
    // 1) % 3 = 2.
    current_ = (current_ + count + step) % count;
    pagesShown_ = true;
    armed_ = false;
  }
  input.clearBtn(pad::kDpad);
  if (input.trigger & pad::kL) heapPageShown_ = !heapPageShown_;
}

// Holds the game inside run() until R or Start is pressed. R lets one frame pass, as frameStop_
// stays set and the next run() stops here again; Start ends the stop.
void CDeveMgr::frameStop() {
  CPad& input = thePad();
  do {
    Sleep(16);
    // The normal loop is not turning here, so events, devices and pad are refreshed by hand, in
    // that order. Without this the loop would not see a button.
    glfwPollEvents();
    inputDevices().newFrame();
    CPadMgr::s_singleton->run();
  } while (!(input.trigger & (pad::kR | pad::kStart)));
  if (input.trigger & pad::kStart) frameStop_ = false;
  input.clearBtn(pad::kStart | pad::kR);
}

void CDeveMgr::dispDeveMenus() {
  if (!pageAt(current_)) current_ = 0;
  CDeveMenu* page = pageAt(current_);
  if (!page) return;
  // ranLast_ is kept while the pages are hidden, so showing the same page again does not repeat
  // its init().
  if (current_ != ranLast_) {
    if (CDeveMenu* before = pageAt(ranLast_)) before->term();
    page->init();
  }
  page->run();
  ranLast_ = current_;
}

void CDeveMgr::disp() {
  // The heap page has its own switch and is drawn even when the manager is off.
  if (heapPageShown_) heapPage_.disp();
  if (on && pagesShown_ && pageAt(current_)) pageAt(current_)->disp();
}
