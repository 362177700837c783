/*
 * Collects the windows and text lines drawn in a frame and, at its end, matches each line to the
 * window it stands in to see whether it runs past the right edge. It hooks itself in as the draw
 * watcher while it lives and puts the previous one back, so nested watchers must end in reverse
 * order.
 */
#include "support/play/text_fit.h"

#include <optional>
#include <sstream>
#include <utility>

namespace test {

TextFit::TextFit() : previous_(std::exchange(draw_watch::watcher, this)) {}

TextFit::~TextFit() { draw_watch::watcher = previous_; }

void TextFit::window(int x, int y, int w, int h, int depth, int level) {
  if (w > 0 && h > 0) windows_.push_back({x, y, w, h, depth, level});
}

void TextFit::text(int x, int y, int right, int height, int depth, int level, const char* text) {
  lines_.push_back({x, y, right, height, depth, level, text});
}

std::vector<std::string> TextFit::endFrame() {
  std::map<Key, int> over;
  std::vector<std::string> found;
  for (const Line& line : lines_) {
    const int middle = line.y + line.height / 2;
    // Later levels are drawn over earlier ones, and a larger depth is nearer; of two at the same
    // place, the one queued later is drawn over the other.
    const auto nearness = [](const Box& box) { return std::pair(box.level, box.depth); };
    std::optional<Box> home;
    for (const Box& box : windows_) {
      const bool under = nearness(box) <= std::pair(line.level, line.depth);
      const bool holds = under && box.x <= line.x && line.x < box.x + box.w && box.y <= middle &&
                         middle < box.y + box.h;
      // Accepting equals lets the later of two windows at the same place win.
      if (holds && (!home || nearness(box) >= nearness(*home))) home = box;
    }
    // Touching the edge is allowed: with x 20 and width 100, a right end of 120 fits and 121 does
    // not.
    if (!home || line.right <= home->x + home->w) continue;
    const Key key{line.text, line.x, line.y, *home};
    over[key] = 1;
    if (!overLastFrame_.contains(key)) continue;
    std::ostringstream description;
    description << '"' << line.text << "\" from x " << line.x << " to " << line.right << " at y "
                << line.y << " runs past the window from x " << home->x << " to "
                << home->x + home->w << " (y " << home->y << " to " << home->y + home->h << ')';
    if (!std::exchange(reported_[line.text], true)) found.push_back(description.str());
  }
  // Replaced, not merged, so a line that fits for one frame must run over twice again.
  overLastFrame_ = std::move(over);
  windows_.clear();
  lines_.clear();
  return found;
}

}  // namespace test
