// Lets a test see where each window frame and each line of text is queued, so that it can find text
// that runs past its window. The game installs no watcher, so a draw pays one null check.
// Main thread only.
#pragma once

namespace draw_watch {

class Watcher {
 public:
  virtual ~Watcher() = default;
  /// A frame that covers x to x + w and y to y + h, at a depth on a draw level.
  virtual void window(int x, int y, int w, int h, int depth, int level) = 0;
  /// A line set from x, y whose last glyph ends at `right`. Scaled lines are `height` high.
  virtual void text(int x, int y, int right, int height, int depth, int level,
                    const char* text) = 0;
};

inline Watcher* watcher = nullptr;

inline void window(int x, int y, int w, int h, int depth, int level) {
  if (watcher) watcher->window(x, y, w, h, depth, level);
}

inline void text(int x, int y, int right, int height, int depth, int level, const char* text) {
  if (watcher && right > x) watcher->text(x, y, right, height, depth, level, text);
}

}  // namespace draw_watch
