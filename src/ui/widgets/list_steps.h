// Where one frame's keys take a list's cursor. These rules read no input and make no sound.
#pragma once

#include "shell/input/pad.h"

struct ListPlace {
  int row;
  int scroll;
  int column = 0;

  bool operator==(const ListPlace&) const = default;
};

struct ListShape {
  int rows;
  int maxScroll;
};

/// The directions are values of PAD::Push.
struct ListKeys {
  int up = PAD::kNotPushed;
  int down = PAD::kNotPushed;
  int left = PAD::kNotPushed;
  int right = PAD::kNotPushed;
  bool pageUp = false;
  bool pageDown = false;
  bool wheelUp = false;
  bool wheelDown = false;

  bool operator==(const ListKeys&) const = default;
};

/// Left and right move through two columns in reading order.
ListPlace stepList(ListPlace from, ListShape shape, const ListKeys& keys);
