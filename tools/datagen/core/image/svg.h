// Vector art. Before it is parsed, each {{...}} in it is replaced:
//   {{name}}           by that substitution, which may be a colour, a number or more SVG
//   {{name*0.7}}       by that colour, darkened to 70%
//   {{name+0.3}}       by that colour, 30% of the way to white
//   {{@art/gem.svg}}   by that file of data/
// and so is each {{...}} in the replacement. Text can use font-family="'M PLUS 1'" and "'M PLUS
// 2'", in weights from 100 to 900. One Svg belongs to one job.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "datagen/core/image/image.h"

namespace datagen {

using Substitutions = std::map<std::string, std::string>;

std::string substitute(const std::string& text, const Substitutions& values, const Where& where);

class Svg {
 public:
  /// A file of data/.
  static Svg load(const std::string& path, const Substitutions& values = {});

  /// A whole document. `where` is blamed for its mistakes.
  static Svg parse(const std::string& text, const Where& where, const Substitutions& values = {});

  /// Bare elements, on a canvas of that size.
  static Svg ofElements(double width, double height, const std::string& elements,
                        const Where& where, const Substitutions& values = {});

  /// The canvas, from the document's width and height or else its viewBox.
  double width() const { return width_; }
  double height() const { return height_; }

  bool has(const std::string& id) const;

  /// The canvas at `scale` pixels a unit. With an id, only that element shows, where it stands.
  Image render(double scale = 1, const std::string& id = {}) const;

  /// The canvas stretched to a size.
  Image renderAtSize(int width, int height, const std::string& id = {}) const;

  struct Part {
    Image image;
    int x = 0, y = 0;  ///< Of its top left corner on the canvas, in pixels.
  };

  /// One element, trimmed to what is visible of it.
  Part renderPart(const std::string& id, double scale = 1) const;

 private:
  Image renderArea(const Rect& area, double scaleX, double scaleY, const std::string& id) const;

  std::shared_ptr<void> handle_;  // Untyped, to keep the renderer's headers out of every area.
  Where where_;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace datagen
