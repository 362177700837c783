/*
 * Renders the figure of a look as faces, busts and a cheering picture, and adds the textures to a
 * job. inkFigure() puts the drawings together at their joints, and a Canvas then shows a view of
 * the result at the size wanted. Faces are rendered once for each palette and share their indices,
 * while busts and cheers use the first palette alone.
 */
#include "datagen/units/portraits.h"

#include <algorithm>

#include "datagen/animations/cell_sheet.h"
#include "datagen/core/writers/txp.h"
#include "records/formats/faces.h"

namespace datagen {
namespace {

constexpr int kFaceSide = 256;
constexpr int kClassicFaceSide = 64;
// In drawing units, so lines grow with the picture. The small classic bust takes these heavier
// lines too.
constexpr Inking kFaceInking{0.55, 0.36};
constexpr Inking kBustInking{0.36, 0.22};
constexpr Rect kBustArea{0, 0, 874, 1024};
constexpr Rect kClassicBustArea{0, 0, 176, 206};

// Angles in degrees, as SVG has them. The defaults are the arms at rest.
struct Gesture {
  double head = 0, arm = 18, offArm = -16;
};

// Limbs are drawn with their joint at the origin, so they turn first and are then carried to the
// joint.
std::string posed(const std::string& elements, Point joint, double angle) {
  return format("<g transform='translate(%g %g) rotate(%g)'>", joint.x, joint.y, angle) + elements +
         "</g>";
}

/// The whole figure from the front.
std::string inkFigure(Canvas& canvas, const Look& look, const std::string& mood,
                      const Gesture& gesture) {
  const auto& slots = look.slots[kFront];
  const Build& build = look.build;
  // Inked once and placed at both hips.
  const std::string leg = canvas.ink(slots[kLeg]);
  const std::string arms =
      posed(canvas.ink(look.offArm(kFront)), build.offShoulder, gesture.offArm * build.swing) +
      posed(canvas.ink(slots[kArm]), build.shoulder, gesture.arm * build.swing);
  const std::string trunk =
      posed(leg, build.hip, 0) + posed(leg, build.offHip, 0) + canvas.ink(slots[kBody]);
  // The head is drawn in the figure's own coordinates, unlike a limb, so it turns about the neck
  // without being moved there.
  const std::string head =
      format("<g transform='rotate(%g %g %g)'>", gesture.head, build.neck.x, build.neck.y) +
      canvas.ink(look.head(kFront, mood)) + "</g>";
  // SVG paints later elements over earlier ones, so this order decides what covers what.
  return canvas.ink(slots[kBehind]) + (build.armsBehind ? arms + trunk : trunk + arms) + head;
}

/// Dusk, with lamplight behind the head.
Drawing backdrop(const View& view) {
  // Reaches 8 units past the view on each side, which keeps the rectangle's edges out of the
  // picture. The tag stays open, as Shape::element requires.
  const std::string whole = format("<rect x='%g' y='%g' width='%g' height='%g'", view.x - 8,
                                   view.y - 8, view.width + 16, view.height + 16);
  return {{.paint = "dusk", .finish = Finish::kFlat, .element = whole},
          {.paint = "cloth+0.45", .finish = Finish::kGlow, .element = whole}};
}

IndexedImage drawFaces(const Look& look, int side) {
  std::vector<Image> colourings;
  for (const Paints& paints : look.palettes) {
    // A canvas keeps its paints, so each palette needs a new one and the figure is inked again.
    Canvas canvas(paints, kFaceInking);
    const std::string ground = canvas.ink(backdrop(look.faceView));
    canvas.place(ground + inkFigure(canvas, look, "calm", {}), look.faceView, {0, 0, side, side});
    colourings.push_back(canvas.render(side, side));
  }
  return quantiseRepainted(colourings);
}

/// The talk window does not hide all of the lower edge.
void fadeLowerEdge(Image& image) {
  // For 1024 rows, the lowest 64 fade: the bottom one is clear and the one 32 above it has half
  // its alpha. Under 16 rows the loop doesn't run, so nothing is divided by zero.
  const int rows = image.height() / 16;
  for (int row = 0; row < rows; ++row) {
    for (int x = 0; x < image.width(); ++x) {
      Rgba& pixel = image.at(x, image.height() - 1 - row);
      pixel.a = pixel.a * row / rows;
    }
  }
}

}  // namespace

void addFaces(Job& job, const Look& look) {
  const IndexedImage all = drawFaces(look, kFaceSide);
  for (std::size_t palette = 0; palette < all.palettes.size(); ++palette) {
    // Palettes take consecutive ids from the look's own: a look with id 40 and three palettes
    // covers 40 to 42. Ids that aren't listed get no file.
    const int id = look.id + palette;
    if (!faces::isListed(id)) continue;
    const IndexedImage one{all.width, all.height, all.indices, {all.palettes[palette]}};
    job.add(to::kFaces, format("swf%04d.txp", id), writeTxp(one));
  }
}

void addClassicFaces(Job& job, std::span<const Look> looks) {
  constexpr std::size_t kPalettes = 8;
  if (looks.size() > faces::kMostClassic) fail(format("there are %zu faces", looks.size()));
  ByteWriter file;
  // The count, then all ids, then padding, then a size and texture for each look in the order of
  // the ids. Three looks take 4 + 6 = 10 bytes before the padding.
  file.put(static_cast<std::int32_t>(looks.size()));
  for (const Look& look : looks) file.put(static_cast<std::uint16_t>(look.id));
  file.putZeros(faces::paddingAfter(file.size()));

  std::vector<Image> sheet;
  for (const Look& look : looks) {
    IndexedImage face = drawFaces(look, kClassicFaceSide);
    // Each classic face has exactly eight palettes: missing ones repeat the first and any beyond
    // eight are dropped. mixPalettes() ensures that there is a first.
    face.palettes.resize(kPalettes, Palette(face.palettes.front()));
    const Bytes texture = writeTxp(face);
    file.put(faces::EntryHeader{static_cast<std::uint32_t>(texture.size())});
    file.putBytes(texture);
    if (job.wantsSheets()) sheet.push_back(drawFaces(look, kFaceSide / 2).expanded());
  }
  job.add(to::kStart, "face.dat", file.take());
  job.sheet("faces", sheet);
}

// Angles that the mood leaves out stay at rest. The look must have a face for the mood's key.
void addBust(Job& job, const Look& look, const Toml& mood, int number) {
  const Gesture rest;
  const Gesture gesture{mood.numberOr("tilt", 0), mood.numberOr("arm", rest.arm),
                        mood.numberOr("off_arm", rest.offArm)};
  const std::string name = format("bup%04d.txp", number);
  for (const auto& [pack, area, inking] : {std::tuple{to::kTxpPackPc, kBustArea, kBustInking},
                                           {to::kTxpPack, kClassicBustArea, kFaceInking}}) {
    Canvas canvas(look.palettes.front(), inking);
    canvas.place(inkFigure(canvas, look, mood.key(), gesture), look.bustView, area);
    Image picture = canvas.render(area.width, area.height);
    // Must come before the padding, since it counts rows from the bottom of the image.
    fadeLowerEdge(picture);
    const IndexedImage texture = quantise(paddedToTexture(picture));
    job.add(pack, name, writeTxp(texture));
    // The sheet shows only the larger version, with the padding cropped off again.
    if (job.wantsSheets() && area == kBustArea) job.sheet(name, texture.expanded().cropped(area));
  }
}

void addCheer(Job& job, const Look& look, Image glow, const std::string& file) {
  // A square view, which is why the glow must be square if the figure is to keep its proportions.
  constexpr View kWholeFigure{-36, -67, 72, 72};
  constexpr Gesture kCheer{.head = 6, .arm = 84, .offArm = -80};
  Canvas canvas(look.palettes.front(), kBustInking);
  canvas.place(inkFigure(canvas, look, "happy", kCheer), kWholeFigure,
               {0, 0, glow.width(), glow.height()});
  // `glow` is a copy of the caller's image, so the figure can be drawn straight onto it.
  glow.draw(canvas.render(glow.width(), glow.height()), 0, 0);
  const Bytes texture = writeTxp(quantise(glow));
  for (const Destination& pack : {to::kTxpPack, to::kTxpPackPc}) job.add(pack, file, texture);
  job.sheet(file, glow);
}

}  // namespace datagen
