#include <algorithm>

#include "engine/graphics/draw_list.h"
#include "library/anim/sample_bank.h"
#include "library/pack/lzss.h"
#include "measure.h"
#include "shell/data/boot_data.h"
#include "support/play/play_steps.h"
#include "zlib_yardstick.h"

namespace {

using Lzss = test::Play;
using Animation = test::AnimationFixture;

TEST_F(Lzss, DecodesTheUnitBank) {
  test::reachTitleMenu(*this);
  test::makeNewCampaign();
  const ByteSpan raw = startVmMember("anm0001.dat");
  const std::vector<std::uint8_t> stream = lzss::encode(raw);
  std::vector<std::uint8_t> decoded(raw.size());

  const double decoding =
      bench::millisecondsPerCall([&] { LZSS_Decode(stream.data(), decoded.data()); });
  ASSERT_TRUE(std::ranges::equal(decoded, raw));
  bench::report("LZSS decoding / zlib inflating", decoding, bench::inflateMilliseconds(raw), 1);
}

TEST_F(Animation, AdvancesAndQueuesAFullPool) {
  using test::SampleFile;
  constexpr int kObjects = 256;
  constexpr int kLayersEach = 4;
  constexpr int kLength = 40;

  SampleFile file;
  file.placements.push_back({12, 6, 16, 16, 80, 120, 90});
  KEY_INFO first = SampleFile::show(0, SampleFile::kWholeCell);
  first.control = va1::kTween;
  const std::vector<KEY_INFO> keys{first, SampleFile::show(kLength, SampleFile::kWholeCell, 1)};
  int parent = file.addSequence(1, {SampleFile::control(kLength - 1, va1::kLoopBack)}, keys);
  for (int layer = 1; layer < kLayersEach; ++layer) {
    const std::int16_t child = file.addLayer(keys);
    file.layers[std::exchange(parent, child)].firstChild = child;
  }
  ASSERT_TRUE(test::bindBank({file}));
  for (int object = 0; object < kObjects; ++object)
    play(1, 1, 120 + object % 16 * 15, 105 + object / 16 * 4);

  const double frame = bench::millisecondsPerCall([] { run(1); });
  picture();
  // The frame's sprite buffer fills up before the last layers.
  ASSERT_GT(g_pGraZObjMgr->objectCount(), kObjects * (kLayersEach - 1));
  bench::report("256 animations of 1,024 layers / reference frame", frame, bench::referenceFrame(),
                0.2);
}

}  // namespace
