/*
 * Makes the game's movies from TOML descriptions, as one job for each movie and language. Each
 * shot is drawn once as a large still scene and a caption overlay, and a camera then moves over
 * the still. A frame is computed from its time alone, by finding the shot, sampling the scene
 * between pixels and laying the caption on top, with a dissolve where shots meet. The music is cut
 * to the length of the pictures, and both go to the movie writer together.
 */
#include "datagen/movies/movies.h"

#include <algorithm>
#include <cmath>

#include "datagen/audio/score.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/languages.h"
#include "datagen/core/source/sources.h"
#include "datagen/core/source/toml.h"
#include "datagen/movies/movie_writer.h"

namespace datagen {
namespace {

// The game shows a movie in a 360 × 272 frame; the scenes are drawn on 480 × 272.
constexpr int kWidth = 720;
constexpr int kHeight = 544;
constexpr int kFramesPerSecond = 20;
// Scene pixels for each scene unit, which makes a scene 1680 by 952 pixels. At a zoom of 1.75 one
// scene pixel fills one movie pixel; beyond that the picture gets softer.
constexpr double kSceneScale = 3.5;
// Each shot after the first begins with this dissolve, inside its own time, so dissolves do not
// lengthen the movie.
constexpr double kDissolveSeconds = 0.9;
constexpr double kMusicFadeSeconds = 2;

struct View {
  double x;  ///< Its middle, in the scene's units.
  double y;
  double zoom;
};

// The scene is larger than the frame so that the camera has room to move, while the overlay has
// exactly the frame's size. `start` counts from the beginning of the movie.
struct Shot {
  Image scene;
  Image overlay;
  View from;
  View to;
  double start;
  double seconds;
};

// A later value replaces an earlier one of the same name, so the order of calls decides which
// wins: the shared styles, then the movie, then the shot.
void addValues(Substitutions& values, const Toml& table) {
  for (const Toml& value : table.itemsOf("values")) values[value.key()] = value.text();
}

View readView(const Toml& source) {
  const std::vector<Toml> numbers = source.items();
  // At a zoom of 1 the view is already as tall as the scene, so anything less would look past its
  // edges.
  if (numbers.size() != 3 || numbers[2].number() < 1) fail(source.where(), "expected [x, y, zoom]");
  return {numbers[0].number(), numbers[1].number(), numbers[2].number()};
}

// `values` is a copy, so what one shot adds does not reach the next.
Shot readShot(const Toml& source, Substitutions values, double start, Language language) {
  source.allowOnly({"draw", "values", "caption", "caption_ja", "overlay", "from", "to", "seconds"});
  addValues(values, source);
  // Set after the shot's own values, so the caption wins over a value called "words".
  values["words"] = wordsOf(source, "caption", language);
  const std::string overlay = source.textOr("overlay", "{{caption}}");
  return {
      Svg::ofElements(480, 272, source["draw"].text(), source.where(), values).render(kSceneScale),
      Svg::ofElements(360, 272, overlay, source.where(), values).renderAtSize(kWidth, kHeight),
      readView(source["from"]),
      readView(source["to"]),
      start,
      source["seconds"].number()};
}

/// `amount` runs from 0 to 256.
Rgba blend(Rgba from, Rgba to, int amount) {
  // An amount of 256 gives exactly `to`, and 0 exactly `from`. The result is opaque whatever the
  // alphas were.
  const auto channel = [=](int a, int b) {
    return static_cast<std::uint8_t>(a + ((b - a) * amount >> 8));
  };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), 255};
}

/// Where each pixel of one axis lies in the scene, in 256ths of a pixel.
std::vector<int> samplePlaces(int pixels, double middle, double zoom, int scenePixels) {
  // At zoom 2 a movie pixel covers 0.875 scene pixels. With the middle at 240, the 720 columns
  // then start at 840 - 315 = 525. The clamp slides a view that would cross an edge back into the
  // scene.
  const double step = kSceneScale / 2 / zoom;
  const double first = std::clamp(middle * kSceneScale - step * pixels / 2, 0.0,
                                  std::max(0.0, scenePixels - step * pixels));
  std::vector<int> places(pixels);
  for (int i = 0; i < pixels; ++i) {
    // The cap leaves the whole part at scenePixels - 2 or less, because sceneAt() also reads the
    // pixel after it.
    places[i] = std::min(static_cast<int>((first + i * step) * 256), (scenePixels - 1) * 256 - 1);
  }
  return places;
}

/// The shot's scene as its camera sees it at that time, without the overlay.
Image sceneAt(const Shot& shot, double time) {
  // The move lasts through the dissolve that follows the shot, so the camera is still moving while
  // the scene disappears.
  const double progress = (time - shot.start) / (shot.seconds + kDissolveSeconds);
  const double zoom = std::lerp(shot.from.zoom, shot.to.zoom, progress);
  const Image& scene = shot.scene;
  const auto columns =
      samplePlaces(kWidth, std::lerp(shot.from.x, shot.to.x, progress), zoom, scene.width());
  const auto rows =
      samplePlaces(kHeight, std::lerp(shot.from.y, shot.to.y, progress), zoom, scene.height());

  Image picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Blends two neighbours along a row; doing so for two rows and blending the results gives a
      // smooth value between four pixels.
      const auto alongRow = [&](int row) {
        const int left = columns[x] >> 8;
        return blend(scene.at(left, row), scene.at(left + 1, row), columns[x] & 255);
      };
      picture.at(x, y) = blend(alongRow(rows[y] >> 8), alongRow((rows[y] >> 8) + 1), rows[y] & 255);
    }
  }
  return picture;
}

/// `opacity` runs from 0 to 256.
void lay(Image& picture, const Image& overlay, int opacity) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The overlay's own alpha is scaled by the opacity: 255 at an opacity of 128 gives 127.
      picture.at(x, y) =
          blend(picture.at(x, y), overlay.at(x, y), overlay.at(x, y).a * opacity >> 8);
    }
  }
}

Image film(const Shot& shot, double time) {
  Image picture = sceneAt(shot, time);
  lay(picture, shot.overlay, 256);
  return picture;
}

// Picks the last shot that has started by this time. The first shot has nothing to dissolve from
// and is shown in full at once.
Image frameAt(const std::vector<Shot>& shots, double time) {
  std::size_t index = 0;
  while (index + 1 < shots.size() && shots[index + 1].start <= time) ++index;
  const double arrived = (time - shots[index].start) / kDissolveSeconds;
  if (index == 0 || arrived >= 1) return film(shots[index], time);

  // The scenes dissolve into each other, but two captions in one place cannot be read: the old
  // one fades out over the first half, and the new one in over the second.
  Image picture = sceneAt(shots[index], time);
  const Image before = sceneAt(shots[index - 1], time);
  std::ranges::transform(
      before.pixels(), picture.pixels(), picture.pixels().begin(),
      [&](Rgba a, Rgba b) { return blend(a, b, static_cast<int>(arrived * 256)); });
  // Runs from -256 to 256 over the dissolve. A quarter of the way in it is -128, the old caption
  // at half strength; at three quarters it is 128, the new one at half.
  const int fade = static_cast<int>(arrived * 512) - 256;
  if (fade < 0) {
    lay(picture, shots[index - 1].overlay, -fade);
  } else {
    lay(picture, shots[index].overlay, fade);
  }
  return picture;
}

Sound musicFor(const Toml& name, double seconds) {
  Sound music = renderScore(Toml::load("audio/music/" + name.text() + ".toml"));
  const double perSecond = kSampleRate * music.channels;
  // Cuts the music or fills it up with silence. This comes before the fade, so that the fade ends
  // with the pictures.
  music.samples.resize(static_cast<std::size_t>(seconds * kSampleRate) * music.channels);
  for (std::size_t i = 0; i < music.samples.size(); ++i) {
    // The factor stays at 1 until the last two seconds; one second before the end it is 0.5.
    music.samples[i] *= std::min(1.0, (seconds - i / perSecond) / kMusicFadeSeconds);
  }
  setPeak(music, 0.9f);
  return music;
}

void makeMovie(Job& job, const std::string& path, Language language) {
  const Toml source = Toml::load(path);
  source.allowOnly({"number", "music", "values", "shot"});
  Substitutions values;
  for (const char* style : {"skins/style.toml", "skins/pictures.toml", "movies/style.toml"}) {
    addValues(values, Toml::load(style));
  }
  addValues(values, source);  // the movie's own drawings, which each of its shots may use

  std::vector<Shot> shots;
  double seconds = 0;
  for (const Toml& shot : source["shot"].items()) {
    // The running total of seconds is the shot's start, so it is increased only after the shot has
    // been read.
    shots.push_back(readShot(shot, values, seconds, language));
    seconds += shots.back().seconds;
    if (language == Language::kEnglish) {
      // The sheet shows the shot at the end of its own time. Only the English run makes sheets, so
      // a Japanese twin does not make them again.
      job.sheet(stemOf(path) + std::to_string(shots.size()), film(shots.back(), seconds));
    }
  }
  if (shots.empty()) fail(source.where(), "a movie needs a shot");

  // The frame function refers to `shots` without copying them, which holds because writeMovie() is
  // called before this function returns.
  const Footage footage{kWidth, kHeight, kFramesPerSecond,
                        static_cast<int>(seconds * kFramesPerSecond),
                        [&](int frame) { return frameAt(shots, 1.0 * frame / kFramesPerSecond); }};
  job.add(language, to::kLoose, format("mov%02d.ogm", static_cast<int>(source["number"].integer())),
          writeMovie(footage, musicFor(source["music"], seconds)));
}

constexpr std::string_view kCaption[] = {"caption"};

}  // namespace

/// A movie whose captions are in Japanese gets a Japanese twin; until then the English serves.
void planMovies(Plan& plan) {
  for (const std::string& path : listSources("movies", ".toml")) {
    // This file holds values shared by all movies, which makeMovie() loads by itself.
    if (stemOf(path) == "style") continue;
    const Toml source = Toml::load(path);
    checkJapaneseKeys(source, kCaption);
    const bool translated = std::ranges::any_of(
        source.itemsOf("shot"), [](const Toml& shot) { return shot.has("caption_ja"); });
    // The job keeps its own copy of the path, so it does not depend on the list being walked here.
    plan.job(stemOf(path), [path](Job& job) { makeMovie(job, path, Language::kEnglish); });
    if (translated) {
      plan.job(stemOf(path) + "_ja",
               [path](Job& job) { makeMovie(job, path, Language::kJapanese); });
    }
  }
}

}  // namespace datagen
