// An overlay of developer pages, worked by pad combinations: Select + Start arms it, and letting
// go of Start shows the pages. Nothing calls `run` or `disp`, so it never appears in play.
#pragma once

#include <cstdint>
#include <vector>

#include "records/ids/pad.h"

/// Creates CDeveMgr, switches it on, and gives it the texture viewer and the sound tester.
void createDeveloperMenus();

/// One page.
class CDeveMenu {
 public:
  virtual ~CDeveMenu() = default;

  virtual void init() {}
  virtual void term() {}
  virtual bool run() { return true; }
  virtual void disp() {}

  // Move an index in a list by left and right, or by up and down.
  static bool inpLstX(int& index, int count);
  static bool inpLstY(int& index, int count);
  static void clearBtn(pad::Bits mask);

  bool owned = false;  ///< The manager deletes it.
};

class CGraTex_DeveMenu : public CDeveMenu {
 public:
  bool run() override;
  void disp() override;

 private:
  int index_ = 0;
};

class CSound_DeveMenu : public CDeveMenu {
 public:
  bool run() override;
  void disp() override;

 private:
  enum Row { kMusic, kMessage, kEffect, kVoice, kRows };

  void playSelected() const;

  int row_ = kMusic;
  int numbers_[kRows] = {};
};

class CGmemHeap_DeveMenu : public CDeveMenu {
 public:
  bool run() override { return false; }
  void disp() override;
};

class CDeveMgr {
 public:
  static inline CDeveMgr* s_singleton = nullptr;

  CDeveMgr() { init(); }
  ~CDeveMgr() { term(); }
  void init();
  void term();

  /// Ignored beyond twenty pages. Returns how many there are.
  int addMenu(CDeveMenu* page, bool owned);
  void delMenu(CDeveMenu* page);

  /// False while the overlay is switched off.
  bool run();
  void disp();
  static void urgentErrPuts(const char*) {}

  bool on = false;

 private:
  void runStartCombinations();
  /// Blocks until R lets one frame pass or Start ends the stop.
  void frameStop();
  void dispDeveMenus();
  CDeveMenu* pageAt(int index) const;

  std::vector<CDeveMenu*> pages_;
  CGmemHeap_DeveMenu heapPage_;
  int current_ = 0;
  int ranLast_ = -1;
  bool pagesShown_ = false;
  bool heapPageShown_ = false;
  bool armed_ = false;
  bool frameStop_ = false;
  // Switches that are free for whatever is being tried out.
  bool mode_ = false;
  bool option_ = false;
};
