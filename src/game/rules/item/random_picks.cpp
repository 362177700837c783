// The item world's random picks of items and of enemy classes.
#include <algorithm>
#include <span>

#include "game/rules/campaign/flags.h"
#include "game/rules/id_range.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/units/apply_result.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace {

constexpr int kMaxItemCandidates = 1028;
constexpr int kUnpickedCategories[] = {18, 24};

/// Monsters in weapon form, additional content and items with a story of their own.
constexpr IdRange kNeverPicked[] = {
    {160, 160},   {241, 250},   {260, 260},   {341, 349},   {360, 360},  {441, 449}, {460, 460},
    {541, 549},   {560, 560},   {641, 650},   {660, 660},   {741, 749},  {760, 760}, {1050, 1050},
    {1206, 1207}, {1250, 1250}, {2090, 2099}, {2200, 2209}, {2900, 2909}};
constexpr IdRange kNotPickedByExactRank[] = {{141, 149},
                                             {item::kBestStatCharm, item::kBestStatCharm}};

template <class Filter>
int pickItem(Filter accepts) {
  std::int16_t candidates[kMaxItemCandidates];
  int count = 0;
  for (const stcItemDat& row : std::span(mitemdat, mitems)) {
    if (!accepts(row) || inAnyRange(kNeverPicked, row.id)) continue;
    if (std::ranges::count(kUnpickedCategories, row.category) != 0) continue;
    candidates[count++] = row.id;
    if (count == kMaxItemCandidates) break;
  }
  return count == 0 ? item::kScraps : candidates[Frandom(count)];
}

enum class Unlock { kAlways, kStoryCleared, kWayfarerMet };

struct Candidate {
  constexpr Candidate(int id, Unlock when = Unlock::kAlways) : classId(id), unlock(when) {}

  int classId;
  Unlock unlock;
};

constexpr Candidate afterStory(int classId) { return {classId, Unlock::kStoryCleared}; }
constexpr Candidate onceMet(int classId) { return {classId, Unlock::kWayfarerMet}; }

// A class that is listed twice is drawn twice as often.
// clang-format off
constexpr Candidate Srtk1[] = {
    2010, 2011, 2030, 2031, 2090, 2091, 2120, 2121, 2160, 2161};
constexpr Candidate Srtk2[] = {
    2012, 2013, 2032, 2033, 2092, 2093, 2122, 2123, 2162, 2163, 2040, 2041, 2042, 2050, 2051, 2052,
    afterStory(2220), afterStory(2221), afterStory(2222), 2140, 2141, 2142, 2150, 2151, 2152, 2130,
    2131, 2132, 2210, 2211, 2212};
constexpr Candidate Srtk3[] = {
    2014, 2034, 2094, 2124, 2164, 2043, 2044, 2053, 2054, afterStory(2223), afterStory(2224), 2143,
    2144, 2153, 2154, 2133, 2134, 2060, 2061, 2062, 2180, 2181, 2182, 2190, 2191, 2192, 2200, 2201,
    2202, 2170, 2171, 2172};
constexpr Candidate Srtk4[] = {
    2015, 2035, 2095, 2125, 2165, 2045, 2055, afterStory(2225), 2145, 2155, 2135, 2215, 2063, 2064,
    2065, 2183, 2184, 2185, 2193, 2194, 2195, 2203, 2204, 2205, 2173, 2174, 2175, 1015, 1025, 1035,
    1045, 1105, 1135, 1145, 1155, 1165, 1095, 1185, afterStory(1205), 1115, 1175, 1055, 1065, 1125,
    onceMet(1195), 1135, 1165, 1070, 1071, 1072, 1073, 1074, 1175, afterStory(2230),
    afterStory(2231), afterStory(2232), afterStory(2233), afterStory(2234)};
constexpr Candidate Srtk5[] = {
    1010, 1011, 1020, 1021, 1030, 1031, 1032, 1040, 1041, 1042, 1100, 1101, 1090, 1091, 1140, 1141,
    1150, 1151, 1170, 1171, 1180, 1181, afterStory(1200), afterStory(1201), 1110, 1111};
constexpr Candidate Srtk6[] = {
    1012, 1013, 1022, 1023, 1033, 1043, 1102, 1103, 1092, 1093, 1142, 1143, 1152, 1153, 1172, 1173,
    1182, 1183, afterStory(1202), afterStory(1203), 1112, 1113, 1050, 1051, 1052, 1060, 1061, 1062,
    1130, 1131, 1132, 1120, 1121, 1122, onceMet(1190), onceMet(1191), onceMet(1192), 1160, 1161,
    1162};
constexpr Candidate Srtk7[] = {
    1014, 1024, 1034, 1044, 1104, 1134, 1144, 1154, 1164, 1094, 1184, afterStory(1204), 1114, 1174,
    1053, 1054, 1063, 1064, 1123, 1124, onceMet(1193), onceMet(1194), 1133, 1134, 1163, 1164};
constexpr Candidate Srtk4A[] = {
    2015, 2035, 2095, 2125, 2165, 2045, 2055, afterStory(2225), 2145, 2155, 2135, 2215, 2063, 2064,
    2065, 2183, 2184, 2185, 2193, 2194, 2195, 2203, 2204, 2205, 2173, 2174, 2175, 1175,
    afterStory(2235)};
// clang-format on

std::span<const Candidate> candidatesOf(int kind) {
  switch (kind) {
    case 0: return Srtk1;
    case 1: return Srtk2;
    case 2: return Srtk3;
    case 3: return Srtk4;
    case 4: return Srtk5;
    case 5: return Srtk6;
    case 6: return Srtk7;
    case 103: return Srtk4A;
    default: return {};
  }
}

bool isUnlocked(Unlock unlock) {
  if (unlock == Unlock::kStoryCleared) return f_get(flag::kMainStoryCleared);
  return unlock == Unlock::kAlways || getKdat(cls::kWayfarer) >= 0;
}

int pickClass(std::span<const Candidate> candidates, int (*draw)(unsigned)) {
  if (candidates.empty()) return 0;
  while (true) {
    const Candidate& candidate = candidates[draw(static_cast<unsigned>(candidates.size()))];
    if (isUnlocked(candidate.unlock)) return candidate.classId;
  }
}

}  // namespace

int getRitem(int rank, int category) {
  rank = std::clamp(rank, 1, kLastOrdinaryRank);
  return pickItem([=](const stcItemDat& row) {
    return row.rank == rank && (category < 0 || row.category == category) &&
           !inAnyRange(kNotPickedByExactRank, row.id);
  });
}

int getRitem2(int rank, int category) {
  rank = std::clamp(rank, 1, kLastOrdinaryRank);
  return pickItem(
      [=](const stcItemDat& row) { return row.rank <= rank && row.category == category; });
}

int getRtk(int kind) { return pickClass(candidatesOf(kind), Frandom); }

int getRtk2(int /*ignored*/) { return pickClass(Srtk1, Frandom2); }
