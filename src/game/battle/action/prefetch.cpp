/*
 * Reads animation files ahead through a short list of requests. A run function picks the first
 * action or unit still marked kNotRequested, and request opens its file and marks it. poll then
 * closes finished requests and marks their owners kPrefetched. AutoLoadOn holds back new requests
 * until the list is empty or StopAutoLoad clears it.
 */
#include "game/battle/action/prefetch.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/joining.h"
#include "game/units/map_unit.h"
#include "library/pack/streaming_banks.h"

namespace {

constexpr int kMaxRequests = 16;

/// Added to a class's animation number.
enum AnimationFile { kSkillFile = 1, kAttackFile = 2 };

struct Request {
  int id;               ///< Negative for a file that does not exist.
  std::uint8_t* state;  ///< The PrefetchState of the action or unit that it was made for.
};

/// The animation files being read ahead.
struct Prefetches {
  bool AutoLoadOn;  ///< While it is set no further request is started.
  Request requests[kMaxRequests];
  int AutoLoadBanks;  ///< How many of the requests are open.
};
Prefetches prefetches;

// The caller makes sure that a place in the list is free. An anime of 120 with kAttackFile reads
// anm0122.lzs; a monsterForm other than 0 replaces anime.
void request(const STATUS& actor, AnimationFile file, std::uint8_t& state) {
  char name[32];
  std::snprintf(name, sizeof name, "anm%04d.lzs",
                (actor.monsterForm != 0 ? actor.monsterForm : actor.anime) + file);
  prefetches.requests[prefetches.AutoLoadBanks++] = {gSetUMDCacheAnm(name), &state};
  prefetches.AutoLoadOn = true;
  state = kRequested;
}

int poll() {
  for (int i = 0; i < prefetches.AutoLoadBanks; ++i) {
    // A file that does not exist counts as finished, so its owner is not asked for again.
    if (prefetches.requests[i].id >= 0 && !gUMDCacheAnm_IsIdle(prefetches.requests[i].id)) continue;
    *prefetches.requests[i].state = kPrefetched;
    std::copy(prefetches.requests + i + 1, prefetches.requests + prefetches.AutoLoadBanks,
              prefetches.requests + i);
    --prefetches.AutoLoadBanks;
  }
  if (prefetches.AutoLoadBanks != 0) return 0;
  prefetches.AutoLoadOn = false;
  return 1;
}

bool needsFile(const CHARACTER& unit, int side) {
  // Testing anmPrefetch gives each unit one request at most.
  return standsOnMap(unit) && unit.side == side && tst_alive(unit.status) != kFallen &&
         unit.objectKind == kObjectNone && unit.inReach && unit.anmPrefetch == kNotRequested;
}

}  // namespace

void InitAutoLoad() {
  prefetches.AutoLoadOn = false;
  prefetches.AutoLoadBanks = 0;
}

// The open requests stay in the list, unlike after InitAutoLoad.
void StopAutoLoad() { prefetches.AutoLoadOn = false; }

int RunAutoLoad(int) {
  if (prefetches.AutoLoadOn) return poll();
  const std::span queue(Bres, std::max(actionQueue.actdats, 0));
  const auto action = std::ranges::find(queue, kNotRequested, &RESULT::prefetch);
  if (action == queue.end() || prefetches.AutoLoadBanks == kMaxRequests) return 1;
  const STATUS* actor = Bchr[action->actors[0]].status;
  if (!actor) return 1;
  // With short player actions the attack file is read even for a skill.
  const bool showsSkill = action->skillId != 0 && !comd.shortPlayerActions;
  request(*actor, showsSkill ? kSkillFile : kAttackFile, action->prefetch);
  return poll();
}

int RunAutoLoad_Chars(int side) {
  if (!prefetches.AutoLoadOn && prefetches.AutoLoadBanks < kMaxRequests) {
    CHARACTER* unit =
        std::ranges::find_if(Bchr, [=](const CHARACTER& each) { return needsFile(each, side); });
    if (unit != std::end(Bchr)) request(*unit->status, kSkillFile, unit->anmPrefetch);
  }
  // Polls even when nothing new was started, so requests left by StopAutoLoad are still closed.
  return poll();
}
