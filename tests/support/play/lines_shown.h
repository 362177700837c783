// Every line of text that the frames queue while a watcher lives, handed on to the watcher before
// it, so that a check of what fits its window goes on meanwhile. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/draw/draw_watch.h"

namespace test {

class LinesShown final : public draw_watch::Watcher {
 public:
  LinesShown() : previous_(std::exchange(draw_watch::watcher, this)) {}
  ~LinesShown() override { draw_watch::watcher = previous_; }
  LinesShown(const LinesShown&) = delete;
  LinesShown& operator=(const LinesShown&) = delete;

  void window(int x, int y, int w, int h, int depth, int level) override {
    if (previous_) previous_->window(x, y, w, h, depth, level);
  }
  void text(int x, int y, int right, int height, int depth, int level, const char* text) override {
    lines.emplace_back(text);
    if (previous_) previous_->text(x, y, right, height, depth, level, text);
  }

  /// Whether that line was queued.
  bool shown(const std::string& line) const {
    for (const std::string& each : lines) {
      if (each == line) return true;
    }
    return false;
  }

  std::vector<std::string> lines;

 private:
  draw_watch::Watcher* previous_;
};

}  // namespace test
