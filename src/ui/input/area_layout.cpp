/*
 * Works out the rectangles of windows and menus from the widths of their texts and registers them
 * as mouse areas, or registers them from records of the screen-position table. Boxes and buttons
 * take the left button, while menu rows are hover areas laid over their box. Ids and records count
 * up from the first one given.
 */
#include "ui/input/area_layout.h"

#include "engine/graphics/device.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "ui/input/mouse_areas.h"

namespace TOUCH_EVENT {

Span rightAligned(int text) { return endingAtRightEdge(widthOf(text) + kPadding); }

Span centred(int text) {
  const int w = widthOf(text) + kPadding;
  return {(kScreenWidth - w) / 2, w};
}

void addButton(int id, int x, int y, int w, int h) {
  addMouseEventRect(id, x, y, w, h, Touch::kLeftButton);
}

void addButtons(int firstId, int count, Span span, int y) {
  // The height is left at its default, kRow, which is also the step, so the buttons touch without
  // overlapping.
  for (int i = 0; i < count; ++i) addButton(firstId + i, span.x, y + i * kRow, span.w);
}

void addHintButton(int id, int y, int text) {
  const Span window = rightAligned(text);
  addButton(id, window.x, y, window.w, kHintHeight);
}

void addRows(int firstId, int count, Span span, int y) {
  for (int i = 0; i < count; ++i) {
    addMouseEventRect(firstId + i, span.x, y + i * kRow, span.w, kRow, Touch::kHover);
  }
}

void addMenu(const MenuAreas& menu, int x, int y, int w, int h, int firstRowY) {
  addButton(menu.box, x, y, w, h);
  addRows(menu.firstRow, menu.rows, {x, w}, firstRowY);
}

void addYesOrNo(int yesId, int noId, int x, int y) {
  const int yesWidth = widthOf(label::kYesWord);
  addButton(yesId, x, y, yesWidth);
  // The gap between the words belongs to neither button.
  addButton(noId, x + yesWidth + widthOf(label::kBetweenWords), y, widthOf(label::kNoWord));
}

void addRowsFromTable(int firstId, int count, int firstRecord) {
  for (int i = 0; i < count; ++i) addMouseEvent(firstId + i, firstRecord + i, Touch::kHover);
}

void addMenuFromTable(const MenuAreas& menu, int firstRecord) {
  addMouseEvent(menu.box, firstRecord, Touch::kLeftButton);
  // The box's record has to be followed directly by those of the hover areas, in the order of
  // their ids.
  addRowsFromTable(menu.firstRow, menu.hoverAreas(), firstRecord + 1);
}

}  // namespace TOUCH_EVENT
