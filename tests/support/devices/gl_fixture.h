// A fixture for tests that draw: a real 960 x 544 window and context, the program heap and the
// graphics managers, fresh for each test. It needs an X display.
//
//   TEST_F(Boxes, AreRed) {
//     const test::Screenshot picture = drawFrame([] { CGraDraw::drawBoxFill(...); });
//     EXPECT_EQ(picture.at(20, 20), 0xFF0000);
//     picture.save("red_box");
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "support/devices/screenshot.h"

struct GLFWwindow;

namespace test {

class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 960;
  static constexpr int kWindowHeight = 544;

  // A derived fixture calls these first and last in its own.
  void SetUp() override;
  void TearDown() override;

  /// Runs one unpaced frame, with `update` in the place of the game's, and reads the picture back.
  Screenshot drawFrame(const std::function<void()>& update);

  /// The two halves of a frame, for a test that needs no picture or looks at the draw list.
  void beginFrame();
  void endFrame();

  GLFWwindow* window() const { return window_; }

 private:
  GLFWwindow* window_ = nullptr;
  bool ownsHeap_ = false;
};

}  // namespace test
