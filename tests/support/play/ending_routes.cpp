#include "support/play/ending_routes.h"

#include <array>
#include <cstddef>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/joining.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "support/play/chapter_reading.h"

namespace test {
namespace {

constexpr int kLampTopOpen = 3059;
// The four flames that the story let go, and Linnet, who sang again.
constexpr int kLampsLetGo[] = {398, 698, 998, 1298};
constexpr int kLinnetSang = 1306;
// Corvin joins as the Spring Ball ends.
constexpr int kSpringBallFinished = 799;
constexpr int kNormalMovie = 2;
constexpr int kTrueMovie = 3;
/// The started flag of the tale's first chapter; the others follow a hundred apart.
constexpr int kTaleChapterStarted = 5001;

void letEveryLampGo() {
  for (const int lamp : kLampsLetGo) f_on(lamp);
  f_on(kLinnetSang);
}

const std::array kRoutes = {
    EndingRoute{"darkest",
                [] {
                  f_on(flag::kDarkestRoute);
                  f_on(flag::kDarkRoute);
                  f_on(flag::kIsoldeDefeated);
                },
                flag::kDarkestEnding, 0, false, false},
    EndingRoute{"dark", [] { f_on(flag::kDarkRoute); }, flag::kDarkEnding, 0, false, false},
    EndingRoute{"bramble",
                [] {
                  f_on(flag::kBrambleRoute);
                  f_on(flag::kBrambleBeatUsurper);
                  letEveryLampGo();
                },
                flag::kBrambleEnding, 0, false, true, "ACH_ED_WREK"},
    EndingRoute{"true",
                [] {
                  letEveryLampGo();
                  // Without beating the Usurper himself, Bramble's does not apply.
                  f_on(flag::kBrambleRoute);
                },
                flag::kTrueEnding, kTrueMovie, false, false, "ACH_ED_SELV"},
    EndingRoute{"rival_again",
                [] {
                  f_on(flag::kLaterCycle);
                  comd.gameClears = 1;
                },
                flag::kRivalEndingSecond, 0, true, true, "ACH_ED_TAVRINE_2"},
    EndingRoute{"rival",
                [] {
                  // Three lamps of four, or Isolde once defeated, is no true ending.
                  for (const int lamp : {398, 698, 998}) f_on(lamp);
                  f_on(kLinnetSang);
                },
                flag::kRivalEndingFirst, 0, true, true, "ACH_ED_TAVRINE_1"},
    EndingRoute{"normal_declined", [] {}, 0, kNormalMovie, false, true},
    EndingRoute{"normal",
                [] {
                  f_off(kSpringBallFinished);  // without Corvin, nobody asks for a bout
                  letEveryLampGo();
                  f_on(flag::kIsoldeDefeated);
                },
                0, kNormalMovie, false, true},
};
static_assert(kRoutes.size() == static_cast<std::size_t>(Ending::kNormal) + 1);

}  // namespace

std::span<const EndingRoute> endingRoutes() { return kRoutes; }

const EndingRoute& endingRoute(Ending ending) { return kRoutes[static_cast<std::size_t>(ending)]; }

void atTheLampTop(const EndingRoute& route) {
  openChapter(13, kLampTopOpen);
  for (const int member : {cls::kBramble, cls::kVesper, cls::kPip, cls::kTobin, cls::kCorvin}) {
    come_charNo(member);
  }
  route.prepare();
}

void atTheTalesEnd() {
  f_on(flag::kSecondScenario);
  f_on(flag::kSecondStoryBegun);
  for (int chapter = 1; chapter <= 4; ++chapter) {
    f_on(kTaleChapterStarted + 100 * (chapter - 1));
    f_on(flag::secondChapterFinished(chapter));
  }
  comd.scenario = 1;
  come_charNo(cls::kVesper);
  come_charNo(cls::kClover);
}

}  // namespace test
