/*
 * Lays pictures out in rows on a chequered ground, and turns a picture into PNG bytes with cairo.
 * The sheet is made in two passes, because its size is known only once every picture has a place.
 * The encoder gives cairo a copy of the pixels and collects the output through a callback.
 */
#include "datagen/core/image/sheet.h"

#include <cairo.h>

#include <algorithm>

namespace datagen {
namespace {

constexpr int kSheetWidth = 1600;
constexpr int kGap = 6;

Image chequeredGround(int width, int height) {
  constexpr int kSquare = 16;
  constexpr Rgba kShades[] = {{92, 98, 112, 255}, {104, 110, 124, 255}};
  Image ground(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) ground.at(x, y) = kShades[(x / kSquare + y / kSquare) % 2];
  }
  return ground;
}

cairo_status_t append(void* writer, const unsigned char* bytes, unsigned size) {
  static_cast<ByteWriter*>(writer)->putBytes({bytes, size});
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Image contactSheet(std::span<const Image> pictures) {
  std::vector<Rect> places;
  int x = kGap, y = kGap, width = kGap, height = kGap;
  for (const Image& picture : pictures) {
    // The height already includes the gap below the lowest picture, so it is where the next row
    // starts. A picture wider than the limit gets a row of its own and widens the sheet.
    if (x + picture.width() > kSheetWidth) {
      x = kGap;
      y = height;
    }
    places.push_back({x, y});
    x += picture.width() + kGap;
    width = std::max(width, x);
    height = std::max(height, y + picture.height() + kGap);
  }
  Image sheet = chequeredGround(width, height);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    sheet.draw(pictures[i], places[i].x, places[i].y);
  return sheet;
}

Bytes encodePng(const Image& image) {
  // Cairo draws on these words without copying them, so they must outlive the surface. RGB24
  // ignores the top byte, which is how alpha is dropped.
  std::vector<std::uint32_t> words;
  for (const Rgba pixel : image.pixels()) words.push_back(pixel.argb());
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_RGB24, image.width(),
      image.height(), image.width() * sizeof(std::uint32_t));
  ByteWriter png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) fail(cairo_status_to_string(status));
  return png.take();
}

}  // namespace datagen
