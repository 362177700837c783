/*
 * Translates animation and sequence numbers through two database tables while the new skin is on
 * and the database exists; otherwise, or when no row matches, the number comes back unchanged.
 * ChangeAnime_Town applies the sequence translation to markers that are already playing. isFilter
 * uses neither table: it goes by fixed number ranges and the filter type.
 */
#include "ui/anime_number.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "game/units/map_unit.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/animations.h"
#include "shell/data/databases.h"
#include "shell/game_config.h"

namespace CHECK_ANIME {
namespace {

/// Above this number, ten animations share their sequences.
constexpr int kLastSingleAnimation = 10000;

struct Range {
  int first;
  // A lone number makes a range of one: {6191} runs from 6191 to 6191.
  int last = first;
};

constexpr Range kNeverFiltered[] = {{9301, 9311}, {9313, 9318}};
constexpr Range kFilteredOnlyWhenLinear[] = {{6191}, {6270},       {6290},       {6900, 6903},
                                             {6910}, {7080},       {9000, 9005}, {9007, 9009},
                                             {9100}, {9200, 9201}, {9411, 9412}, {9421}};

bool isAmong(int animation, std::span<const Range> ranges) {
  return std::ranges::any_of(
      ranges, [=](Range range) { return range.first <= animation && animation <= range.last; });
}

bool converts() { return isNewSkin() && clsDatabaseManager::s_singleton; }

}  // namespace

int ConvertAnimeNo(int animation, int offset) {
  if (!converts()) return animation;
  const stcConvertAnimeDataBase* row = databases().animationConversions.find(animation);
  return row ? row->newAnimation + offset : animation;
}

int ConvertSequenceNo(int animation, int sequence) {
  if (!converts()) return sequence;
  // Dropping the last digit makes 12347 look up 12340, while 10000 and below are looked up as they
  // are.
  const int key = animation > kLastSingleAnimation ? animation / 10 * 10 : animation;
  for (const stcConvertSequenceDataBase& row : databases().sequenceConversions.rows()) {
    // The search goes by magnitude: for -3, a row that turns 3 into 7 gives -7.
    if (row.animation != key || row.sequence != std::abs(sequence)) continue;
    return sequence < 0 ? -row.newSequence : row.newSequence;
  }
  return sequence;
}

void ChangeAnime_Town() {
  for (const CHARACTER& unit : Bchr) {
    const auto& [player, sequence] = unit.stateOverlay;
    if (!unit.active || unit.shadowMode != kShadowNone || !player) continue;
    if (player->animeNo != anm::kResidentMarker) continue;
    // This converts the sequence kept in the overlay, not the one being played, so a second call
    // does not convert twice.
    player->SetSeq(ConvertSequenceNo(anm::kResidentMarker, sequence), false, 0);
  }
}

bool isFilter(int animation, int filterType) {
  if (filterType == kFilterFromSettings) filterType = gameConfig().getCharaTexFilterType();
  switch (filterType) {
    case kCharaFilterNearest:
    case kCharaFilterBicubic:
      // 9005 is filtered under linear but not under nearest or bicubic; 9312 lies between the two
      // never-filtered ranges and is filtered under all three.
      return !isAmong(animation, kNeverFiltered) && !isAmong(animation, kFilteredOnlyWhenLinear);
    case kCharaFilterLinear: return !isAmong(animation, kNeverFiltered);
    default: return true;
  }
}

}  // namespace CHECK_ANIME
