// Pictures for the author to look at. Jobs reach these through Job::sheet.
#pragma once

#include "datagen/core/byte_writer.h"
#include "datagen/core/image/image.h"

namespace datagen {

/// The pictures in reading order on a chequered ground.
Image contactSheet(std::span<const Image> pictures);

/// Alpha is dropped.
Bytes encodePng(const Image& image);

}  // namespace datagen
