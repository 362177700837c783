#include <gtest/gtest.h>

#include <string>

#include "app/developer/developer_menus.h"
#include "platform/input/pad_manager.h"

namespace {

/// Writes what the manager asks of it into a shared log.
class Page : public CDeveMenu {
 public:
  Page(char name, std::string& log) : name_(name), log_(log) {}

  void init() override { note('i'); }
  void term() override { note('t'); }
  bool run() override {
    note('r');
    return true;
  }

 private:
  void note(char what) { (log_ += name_) += what; }

  char name_;
  std::string& log_;
};

class DeveloperOverlay : public testing::Test {
 protected:
  DeveloperOverlay() {
    CPadMgr::s_singleton = &pads_;
    for (Page& page : pages_) menus_.addMenu(&page, false);
  }
  ~DeveloperOverlay() override {
    menus_.term();
    CPadMgr::s_singleton = nullptr;
  }

  /// Runs one frame in which `held` is down, of which `pressed` went down now, and returns what
  /// the pages were asked to do.
  std::string frame(pad::Bits held, pad::Bits pressed = 0) {
    CPad& pad = pads_.pad;
    pad.previous = heldBefore_;
    pad.now = held;
    pad.trigger = pad.repeat = pressed;
    heldBefore_ = held;
    log_.clear();
    menus_.run();
    return log_;
  }

  void armAndLetGo() {
    frame(pad::kSelect);
    frame(pad::kSelect | pad::kStart, pad::kStart);
  }

  /// Start held while `button` goes down, then both let go.
  std::string withStart(pad::Bits button) {
    frame(pad::kStart, pad::kStart);
    std::string log = frame(pad::kStart | button, button);
    log += frame(0);
    return log;
  }

  CPadMgr pads_;
  std::string log_;
  Page pages_[3] = {{'a', log_}, {'b', log_}, {'c', log_}};
  CDeveMgr menus_;
  pad::Bits heldBefore_ = 0;
};

TEST_F(DeveloperOverlay, ShowsAndHidesItsPagesOnlyWhenArmed) {
  EXPECT_EQ(frame(pad::kStart, pad::kStart) + frame(0), "") << "Start alone does not arm it";
  armAndLetGo();
  EXPECT_EQ(frame(0), "aiar");
  EXPECT_EQ(frame(0), "ar");
  armAndLetGo();
  EXPECT_EQ(frame(0), "") << "and a second time hides them";
  armAndLetGo();
  EXPECT_EQ(frame(0), "ar") << "the page is still the one it ran last";
}

TEST_F(DeveloperOverlay, TurnsPagesWithStartAndWrapsAround) {
  // Turning shows the pages at once; letting go of Start leaves them shown, as it was not armed.
  EXPECT_EQ(withStart(pad::kDpadUp), "cicrcr");
  EXPECT_EQ(withStart(pad::kDpadDown), "ctaiarar");
  EXPECT_EQ(withStart(pad::kDpadDown), "atbibrbr");
  EXPECT_EQ(withStart(pad::kDpadUp | pad::kDpadDown), "brbr");
  frame(pad::kStart | pad::kDpadDown, pad::kDpadDown);
  EXPECT_EQ(pads_.pad.now & pad::kDpad, 0u) << "the directions are the overlay's";

  menus_.delMenu(&pages_[2]);
  menus_.delMenu(&pages_[0]);
  EXPECT_EQ(frame(0), "bibr") << "the current page falls back to the last one left";
}

TEST_F(DeveloperOverlay, KeepsTwentyPagesAtMost) {
  std::string log;
  std::vector<Page> more(20, Page('x', log));
  int count = 0;
  for (Page& page : more) count = menus_.addMenu(&page, false);
  EXPECT_EQ(count, 20);
  for (Page& page : more) menus_.delMenu(&page);
}

}  // namespace
