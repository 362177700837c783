/*
 * Draws unit names from per-category tables of offsets into one block of text. A candidate must
 * fit the line's width and not be borne by an active unit. The offset is what identifies a name:
 * it is returned on drawing and kept in the unit, so that a name found to clash can later be
 * exchanged for another from the same category.
 */
#include <algorithm>
#include <cstring>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "shell/text/format_text.h"
#include "shell/text/text_width.h"

namespace {

constexpr int kRareCategory = 4;
constexpr int kRarePerMille = 20;
constexpr int kTries = 1000;
constexpr int kNameWidth = 120;

/// A name shares its line with the words that pirates and the hard world put around it.
int widthBudget() {
  int budget = kNameWidth;
  if (f_get(flag::kPirateRaidArriving)) {
    const stcPirateDat* crew = PIRATEgetAD(comd.pirateCrew);
    // The pirate wording changes the room by a fixed amount, and the crew's own name then takes
    // its width away, so long crew names leave less for the unit.
    budget += GetStrWidth(" Pirates") + GetStrWidth("Forest Guardian") - GetStrWidth(" leader");
    if (crew) budget -= GetStrWidth(crew->name);
  }
  if (f_get(flag::kHardWorld)) budget -= GetStrWidth("Uber Lord ");
  return budget;
}

bool isTaken(const char* name) {
  return std::ranges::any_of(
      activeUnits(), [name](const STATUS& unit) { return std::strcmp(unit.name, name) == 0; });
}

bool hasNames(int category) {
  // An empty category must be kept from drawName, which indexes the table without checking.
  return category >= 0 && category < kNameCategories && !gameTables().NAMEsad[category].empty();
}

struct DrawnName {
  int offset = 0;
  bool acceptable = false;
};

/// The first acceptable name, or the last one tried.
DrawnName drawName(int category, int budget) {
  DrawnName drawn;
  // The limit ends the search when every name is too wide or taken; the last draw is then returned
  // as not acceptable.
  for (int tries = 0; tries < kTries && !drawn.acceptable; ++tries) {
    const std::span<const std::uint16_t> names = gameTables().NAMEsad[category];
    drawn.offset = names[Frandom(static_cast<int>(names.size()))];
    const char* name = gameTables().NAMEad + drawn.offset;
    drawn.acceptable = GetStrWidth(name) <= budget && !isTaken(name);
  }
  return drawn;
}

}  // namespace

int set_NAME(int category, char* name) {
  // About 2 draws in 100 try the rare names first, whatever the category asked for.
  const bool rare = Frandom(1000) < kRarePerMille || category == kRareCategory;
  const int budget = widthBudget();
  DrawnName drawn;
  if (rare && hasNames(kRareCategory)) drawn = drawName(kRareCategory, budget);
  if (!drawn.acceptable) {
    // Returns 0 and leaves the buffer untouched, and 0 is also the offset that nameApart takes as
    // nothing to exchange.
    if (!hasNames(category)) return 0;
    drawn = drawName(category, budget);
  }
  formatText(name, sizeof(STATUS::name), "%s", {gameTables().NAMEad + drawn.offset});
  return drawn.offset;
}

void nameApart(STATUS& unit, const std::function<bool(const char*)>& isBorne) {
  if (unit.nameOffset == 0 || !isBorne(unit.name)) return;
  for (int category = 0; category < kNameCategories; ++category) {
    const std::span<const std::uint16_t> names = gameTables().NAMEsad[category];
    const auto found = std::ranges::find(names, unit.nameOffset);
    if (found == names.end()) continue;
    const int budget = widthBudget();
    for (std::size_t step = 1; step < names.size(); ++step) {
      // Starts after the present name and wraps round: from index 3 of 5 it tries 4, 0, 1 and 2.
      // If none will do, the unit keeps its name.
      const int offset = names[(found - names.begin() + step) % names.size()];
      const char* name = gameTables().NAMEad + offset;
      if (GetStrWidth(name) > budget || isTaken(name) || isBorne(name)) continue;
      formatText(unit.name, "%s", name);
      unit.nameOffset = static_cast<std::uint16_t>(offset);
      return;
    }
    return;
  }
}
