// The mouse areas, lists and scroll bars of the current screen, by number. It only stores and
// finds: a number that is not registered gives null. Needs the touch manager. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "shell/mouse/touch_area.h"

class clsTouchDataManager {
 public:
  static inline clsTouchDataManager* s_singleton = nullptr;

  /// Makes the three whole-screen areas.
  clsTouchDataManager();

  // The screen's areas. Adding replaces.
  void add(int id, tagRECT rect, Touch::eTOUCH_MODE mode, bool show);
  /// With the rectangle of a row of the screen-position table.
  void add(int id, int record, Touch::eTOUCH_MODE mode, bool show);
  TouchAreaPtr get(int id) const;
  void del(int id) { screenAreas_.erase(id); }
  void reset() { screenAreas_.clear(); }

  // The event script's areas.
  void add_rect(int id, tagRECT rect, Touch::eTOUCH_MODE mode, bool show);
  TouchAreaPtr getFromRect(int id) const;
  void del_rect(int id) { scriptAreas_.erase(id); }
  void resetFromRect() { scriptAreas_.clear(); }

  TouchAreaPtr getGlobal(int id) const;
  /// A whole-screen area for the ids of those, else the script's or the screen's.
  TouchAreaPtr getData(int id, bool fromScript) const;

  void addList(int id, int x, int y, int width, int rowHeight, int count, int visible, bool show);
  std::shared_ptr<clsTouchList> getListData(int id) const;
  bool isCreateList(int id) const { return lists_.contains(id); }
  void listReset(int id) { lists_.erase(id); }
  void listReset() { lists_.clear(); }

  void addScroll(int id, int x, int y, int width, int height, int count, int visible, bool show);
  std::shared_ptr<clsTouchScroll> getScrollData(int id) const;
  bool isCreateScroll(int id) const { return scrolls_.contains(id); }
  void scrollReset(int id) { scrolls_.erase(id); }
  void scrollReset() { scrolls_.clear(); }

  /// Silences everything until the next update.
  void mouseReset();

 private:
  template <typename T>
  using ById = std::unordered_map<int, std::shared_ptr<T>>;

  ById<clsTouchEvent> screenAreas_;
  ById<clsTouchEvent> scriptAreas_;
  ById<clsTouchEvent> wholeScreenAreas_;
  ById<clsTouchList> lists_;
  ById<clsTouchScroll> scrolls_;
};

inline clsTouchDataManager& touchRegistry() { return *clsTouchDataManager::s_singleton; }
