/*
 * Collects the skill ids from 701 to 899 in table order, 199 at the most.
 */
#include "game/rules/spell_list.h"

#include <iterator>

#include "game/rules/tables.h"

void listSpells() {
  EDmgs = 0;
  for (int row = 0; row < std::ssize(gameTables().magicdat) && EDmgs < std::ssize(EDmgsel); ++row) {
    const int id = gameTables().magicdat[row].id;
    if (id >= kFirstListedSpell && id <= kLastListedSpell) EDmgsel[EDmgs++] = id;
  }
}
