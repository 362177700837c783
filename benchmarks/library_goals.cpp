/*
 * Measures two library parts: the LZSS decoder against zlib on the same bytes, and the animation
 * of a full pool against the reference frame. The bytes come from bootMember, which unpacks a boot
 * file and cuts one member out of it. Both tests also check the result of the work, so that speed
 * alone does not meet the goal.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "library/anim/sample_bank.h"
#include "library/pack/lzss.h"
#include "library/pack/read_queue.h"
#include "measure.h"
#include "records/formats/containers/boot_data.h"
#include "support/play/play_steps.h"
#include "zlib_yardstick.h"

namespace {

using Lzss = test::Play;
using Animation = test::AnimationFixture;

/// The member of the file as the data builder wrote it. Read from the file, since the game keeps
/// no decoded copy of an animation bank once it is bound. Empty when the file does not hold it.
std::vector<std::uint8_t> bootMember(const char* file, const char* member) {
  VEL_FILE handle;
  VelFile_Open(&handle, file, kOpenRequired);
  std::vector<std::uint8_t> packed(VelFile_GetSize(&handle));
  const bool read = !packed.empty() && VelFile_ReadNow(&handle, 0, packed.data(), packed.size());
  VelFile_Close(&handle);
  if (!read) return {};
  const HeapBlock whole = decodeLzsFile(packed, file);
  ByteReader reader(whole.bytes());
  const int count = reader.read<BootDataHeader>().count;
  // The count comes from the file, so the whole entry table must fit into the remaining bytes
  // before it is used for offsets.
  if (!reader.ok() || count < 0 || !reader.holds(reader.position(), count, sizeof(BootDataEntry)))
    return {};
  // The entries' ends count from here, the first byte after the table.
  const std::size_t members = reader.position() + count * sizeof(BootDataEntry);
  std::size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const auto entry = reader.read<BootDataEntry>();
    const std::size_t end = members + entry.end;
    // An end that lies before the member's start or beyond the decoded file would make a bad
    // range, so the file counts as not holding the member.
    if (end < members + start || end > whole.size()) return {};
    if (strncmp(entry.name, member, sizeof entry.name) == 0)
      return {whole.data() + members + start, whole.data() + end};
    // An entry stores only its end, and each member starts where the one before it ended: ends of
    // 100 and 250 give the second member bytes 100 to 249.
    start = entry.end;
  }
  return {};
}

TEST_F(Lzss, DecodesTheUnitBank) {
  test::reachTitleMenu(*this);
  const std::vector<std::uint8_t> raw = bootMember("start_vm.lzs", "anm0001.dat");
  // More than 1,048,576 bytes are expected, which also catches the empty result of bootMember.
  ASSERT_GT(raw.size(), 1u << 20) << "the unit bank is missing from start_vm.lzs";
  // The file is packed as a whole, so the member is packed again by itself to give both codecs the
  // same bytes.
  const std::vector<std::uint8_t> stream = lzss::encode(raw);
  std::vector<std::uint8_t> decoded(raw.size());

  const double decoding =
      bench::millisecondsPerCall([&] { LZSS_Decode(stream.data(), decoded.data()); });
  // Compared after the timing, so the check costs the figure nothing.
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
  // The sequence loops back at 39, so the objects keep moving however often the benchmark repeats
  // the frame.
  int parent = file.addSequence(1, {SampleFile::control(kLength - 1, va1::kLoopBack)}, keys);
  for (int layer = 1; layer < kLayersEach; ++layer) {
    const std::int16_t child = file.addLayer(keys);
    // std::exchange gives the old parent and makes the new layer the next parent, so the four
    // layers form a chain and not three children of one layer.
    file.layers[std::exchange(parent, child)].firstChild = child;
  }
  ASSERT_TRUE(test::bindBank({file}));
  // Sixteen columns stand 15 apart from x 120 to 345, and sixteen rows 4 apart from y 105 to 165.
  for (int object = 0; object < kObjects; ++object)
    play(1, 1, 120 + object % 16 * 15, 105 + object / 16 * 4);

  const double frame = bench::millisecondsPerCall([] { run(1); });
  // Fills the draw list once more, so that the count below can show that more than 256 × 3 = 768
  // objects were queued.
  picture();
  // The frame's sprite buffer fills up before the last layers.
  ASSERT_GT(g_pGraZObjMgr->objectCount(), kObjects * (kLayersEach - 1));
  bench::report("256 animations of 1,024 layers / reference frame", frame, bench::referenceFrame(),
                0.2);
}

}  // namespace
