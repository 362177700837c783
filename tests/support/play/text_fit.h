// Finds lines of text that run past the right edge of the window that they stand in. A line stands
// in the nearest window frame of the same frame that holds its start and lies under it; lines
// outside every window (banners, the world's labels) are not judged. A frame that opens or slides
// changes its size from one frame to the next, so a line is only reported once it runs over the
// same window two frames in a row.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "shell/draw/draw_watch.h"

namespace test {

class TextFit : public draw_watch::Watcher {
 public:
  TextFit();
  ~TextFit() override;
  TextFit(const TextFit&) = delete;
  TextFit& operator=(const TextFit&) = delete;

  void window(int x, int y, int w, int h, int depth, int level) override;
  void text(int x, int y, int right, int height, int depth, int level, const char* text) override;

  /// Judges what the frame queued and starts the next. Returns the lines newly found running over,
  /// each described once in a process.
  std::vector<std::string> endFrame();

 private:
  struct Box {
    int x, y, w, h, depth, level;
    auto operator<=>(const Box&) const = default;
  };
  struct Line {
    int x, y, right, height, depth, level;
    std::string text;
  };
  using Key = std::tuple<std::string, int, int, Box>;

  std::vector<Box> windows_;
  std::vector<Line> lines_;
  std::map<Key, int> overLastFrame_;
  std::map<std::string, bool> reported_;
  draw_watch::Watcher* previous_;
};

}  // namespace test
