/*
 * Stores shared handles to mouse areas, lists and scroll bars in five maps and looks them up by
 * number. The handles do more than serve lookups: the touch manager updates an area only while
 * something else holds it, so erasing or replacing an entry retires the area unless a caller still
 * has a copy.
 */
#include "shell/mouse/touch_registry.h"

#include "engine/graphics/device.h"
#include "records/ids/mouse_areas.h"
#include "shell/debug_switches.h"
#include "shell/mouse/touch_manager.h"

namespace {

template <typename Map>
typename Map::mapped_type findIn(const Map& map, int id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

template <typename Map>
void resetEach(const Map& map) {
  for (const auto& [id, entry] : map) {
    // An entry is null when its row of the screen-position table was not found.
    if (entry) entry->reset();
  }
}

}  // namespace

// The touch manager must exist by now. The reset and del calls work on other maps, so these three
// areas last as long as the registry.
clsTouchDataManager::clsTouchDataManager() {
  const auto addWholeScreen = [this](int id, Touch::eTOUCH_MODE mode) {
    wholeScreenAreas_[id] =
        touchManager().createPtr(rectAt(0, 0, kScreenWidth, kScreenHeight), mode, false);
  };
  addWholeScreen(mouse_area::kLeftButton, Touch::kLeftButton);
  addWholeScreen(mouse_area::kRightButton, Touch::kRightButton);
  addWholeScreen(mouse_area::kHover, Touch::kHover);
}

// A new area knows nothing of a held button: adding it again during a press inside reports down
// once more, and adding it every frame loses the click, which takes two reads of the same area.
void clsTouchDataManager::add(int id, tagRECT rect, Touch::eTOUCH_MODE mode, bool show) {
  screenAreas_[id] = touchManager().createPtr(rect, mode, show);
}

void clsTouchDataManager::add(int id, int record, Touch::eTOUCH_MODE mode, bool show) {
  screenAreas_[id] = touchManager().createPtr(record, mode, show);
}

TouchAreaPtr clsTouchDataManager::get(int id) const {
  TouchAreaPtr area = findIn(screenAreas_, id);
  if (area && DEBUG_FLAG::isFlag(kShowQueriedAreas)) area->show = true;
  return area;
}

void clsTouchDataManager::add_rect(int id, tagRECT rect, Touch::eTOUCH_MODE mode, bool show) {
  scriptAreas_[id] = touchManager().createPtr(rect, mode, show);
}

TouchAreaPtr clsTouchDataManager::getFromRect(int id) const { return findIn(scriptAreas_, id); }

TouchAreaPtr clsTouchDataManager::getGlobal(int id) const { return findIn(wholeScreenAreas_, id); }

TouchAreaPtr clsTouchDataManager::getData(int id, bool fromScript) const {
  // For these ids `fromScript` makes no difference.
  if (id > mouse_area::kLastScreenArea) return getGlobal(id);
  return fromScript ? getFromRect(id) : get(id);
}

void clsTouchDataManager::addList(int id, int x, int y, int width, int rowHeight, int count,
                                  int visible, bool show) {
  lists_[id] = std::make_shared<clsTouchList>();
  lists_[id]->setUp(x, y, width, rowHeight, count, visible, show);
}

std::shared_ptr<clsTouchList> clsTouchDataManager::getListData(int id) const {
  return findIn(lists_, id);
}

void clsTouchDataManager::addScroll(int id, int x, int y, int width, int height, int count,
                                    int visible, bool show) {
  scrolls_[id] = std::make_shared<clsTouchScroll>();
  scrolls_[id]->setUp(x, y, width, height, count, visible, show);
}

std::shared_ptr<clsTouchScroll> clsTouchDataManager::getScrollData(int id) const {
  return findIn(scrolls_, id);
}

// Areas inside lists and bars are in none of the three area maps, so those need passes of their
// own.
void clsTouchDataManager::mouseReset() {
  resetEach(screenAreas_);
  resetEach(scriptAreas_);
  resetEach(wholeScreenAreas_);
  resetEach(lists_);
  resetEach(scrolls_);
}
