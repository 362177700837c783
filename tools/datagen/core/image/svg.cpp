/*
 * Fills in the {{...}} of SVG text, parses the result with librsvg and draws it with cairo. Every
 * way of making an Svg ends in parse, which substitutes first and then settles the canvas size.
 * Every way of drawing ends in renderArea, which lets cairo write into the picture's own memory
 * and then converts the pixels. Substitution is a recursion between expand, which finds the
 * requests, and replacement, which answers one and expands the answer a level deeper.
 */
#include "datagen/core/image/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "datagen/core/image/premultiplied.h"
#include "datagen/core/source/sources.h"

namespace datagen {
namespace {

constexpr int kDeepestSubstitution = 16;

RsvgHandle* rsvg(const std::shared_ptr<void>& handle) {
  return static_cast<RsvgHandle*>(handle.get());
}

[[noreturn]] void failWith(const Where& where, GError* error) {
  // Copied first, because g_clear_error frees the text it comes from.
  std::string message = error ? error->message : "it cannot be drawn";
  g_clear_error(&error);
  std::erase(message, '\n');
  fail(where, message);
}

std::string expand(const std::string& text, const Substitutions& values, const Where& where,
                   int depth);

/// What stands for {{request}}.
std::string replacement(const std::string& request, const Substitutions& values, const Where& where,
                        int depth) {
  // Each replacement is expanded one level deeper, so a value that leads back to itself gets here:
  // with a given as {{a}}, levels 0 to 16 pass and 17 fails.
  if (depth > kDeepestSubstitution) fail(where, "{{" + request + "}} contains itself");
  // Looked at before the signs, so a * or + in a path is just part of it. Mistakes inside the file
  // are blamed on that file.
  if (request.starts_with('@')) {
    const std::string path = request.substr(1);
    return expand(readSource(path, where), values, sourceLine(path), depth + 1);
  }
  const std::size_t sign = request.find_first_of("*+");
  const auto found = values.find(request.substr(0, sign));
  if (found == values.end()) fail(where, "nothing is given for {{" + request + "}}");
  // Expanded before it is read as a colour, so a colour may be given by way of another name.
  const std::string value = expand(found->second, values, where, depth + 1);
  if (sign == request.npos) return value;

  char* end = nullptr;
  const double amount = std::strtod(request.c_str() + sign + 1, &end);
  if (*end != '\0') fail(where, "{{" + request + "}} must end in a number");
  const Rgba colour = parseColour(value, where);
  return colourText(request[sign] == '*' ? mix({}, colour, amount)
                                         : mix(colour, {255, 255, 255, 255}, amount));
}

std::string expand(const std::string& text, const Substitutions& values, const Where& where,
                   int depth) {
  // A whole file is blamed line by line; a text from a line of some file, by that line.
  Where place{where.file, std::max(where.line, 1)};
  std::string result;
  std::size_t done = 0;
  for (std::size_t open = text.find("{{"); open != text.npos; open = text.find("{{", done)) {
    if (where.line == 0) place.line += std::count(&text[done], &text[open], '\n');
    // The nearest }} closes, so requests cannot be nested in one another's braces, only through
    // their values.
    const std::size_t close = text.find("}}", open);
    if (close == text.npos) fail(place, "{{ is not closed");
    result.append(text, done, open - done);
    result += replacement(text.substr(open + 2, close - open - 2), values, place, depth);
    done = close + 2;
  }
  return result.append(text, done);
}

/// Cairo leaves premultiplied ARGB words in the picture's memory.
void straighten(Image& image) {
  for (Rgba& pixel : image.pixels()) {
    // On a little-endian machine such a word lies in memory as blue, green, red, alpha, so the
    // field r holds blue and b holds red.
    const Premultiplied drawn{1.0f * pixel.b, 1.0f * pixel.g, 1.0f * pixel.r, 1.0f * pixel.a};
    pixel = drawn.straight();
  }
}

}  // namespace

std::string substitute(const std::string& text, const Substitutions& values, const Where& where) {
  return expand(text, values, where, 0);
}

Svg Svg::load(const std::string& path, const Substitutions& values) {
  return parse(readSource(path), sourceLine(path), values);
}

Svg Svg::parse(const std::string& text, const Where& where, const Substitutions& values) {
  const std::string document = substitute(text, values, where);
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                 document.size(), &error);
  if (!handle) failWith(where, error);

  Svg svg;
  // Copies of an Svg share the handle, and the last one to go releases it.
  svg.handle_.reset(handle, g_object_unref);
  svg.where_ = where;
  // This fails when the document gives no size that converts to pixels, and the viewBox then
  // decides: "0 0 24 16" makes a canvas of 24 by 16. Without a viewBox the box stays zero and the
  // check below fails.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &svg.width_, &svg.height_)) {
    gboolean hasViewBox = false;
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &box);
    svg.width_ = box.width;
    svg.height_ = box.height;
  }
  if (svg.width_ <= 0 || svg.height_ <= 0) fail(where, "it needs a width and height or a viewBox");
  return svg;
}

Svg Svg::ofElements(double width, double height, const std::string& elements, const Where& where,
                    const Substitutions& values) {
  // There is no width or height here, so parse takes the canvas from the viewBox. Text in the
  // elements inherits the font.
  const std::string opening = format(
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "viewBox='0 0 %g %g' font-family='\"M PLUS 1\"'>",
      width, height);
  return parse(opening + elements + "</svg>", where, values);
}

bool Svg::has(const std::string& id) const {
  return rsvg_handle_has_sub(rsvg(handle_), ("#" + id).c_str());
}

Image Svg::renderArea(const Rect& area, double scaleX, double scaleY, const std::string& id) const {
  if (!id.empty() && !has(id)) fail(where_, "no element has the id '" + id + "'");
  Image image(area.width, area.height);
  if (image.pixels().empty()) return image;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels().data()), CAIRO_FORMAT_ARGB32, area.width,
      area.height, area.width * sizeof(Rgba));
  cairo_t* context = cairo_create(surface);
  // Cairo applies the later call to the coordinates first, so the area's corner is in pixels after
  // scaling. At scale 2 with a corner at 10, unit 8 lands on pixel 6.
  cairo_translate(context, -area.x, -area.y);
  cairo_scale(context, scaleX, scaleY);

  const RsvgRectangle canvas{0, 0, width_, height_};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_layer(
      rsvg(handle_), context, id.empty() ? nullptr : ("#" + id).c_str(), &canvas, &error);
  // Both go before the pixels are touched again, since the surface writes to the picture's memory,
  // and before a failure is reported.
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  if (!drawn) failWith(where_, error);
  straighten(image);
  return image;
}

Image Svg::render(double scale, const std::string& id) const {
  // Only the picture's size is rounded, not the scale: 10.4 units at 1.5 make 16 pixels, of which
  // the drawing covers 15.6.
  const int width = std::lround(width_ * scale);
  const int height = std::lround(height_ * scale);
  return renderArea({0, 0, width, height}, scale, scale, id);
}

Image Svg::renderAtSize(int width, int height, const std::string& id) const {
  return renderArea({0, 0, width, height}, width / width_, height / height_, id);
}

Svg::Part Svg::renderPart(const std::string& id, double scale) const {
  // Drawn on the whole canvas first, so the corner of the trimmed part is its position there, in
  // pixels at this scale.
  const Image canvas = render(scale, id);
  const Rect visible = canvas.visibleArea();
  return {canvas.cropped(visible), visible.x, visible.y};
}

}  // namespace datagen
