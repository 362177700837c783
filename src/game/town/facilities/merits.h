// The rules of the office of awards: which are due, and the certificate that stands for one.
// An award is a row of JUDGMENTdat. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "records/item.h"

struct STATUS;

/// What an award's kind measures; 0 for a kind that does not apply.
std::int64_t unitMerit(const STATUS& unit, int kind);
std::int64_t partyMerit(int kind);

// The awards that are earned and not yet received: the first 64, of the table's first 256 rows.
std::vector<std::uint8_t> dueAwards(const STATUS& unit);
std::vector<std::uint8_t> duePartyAwards();

/// The certificate item of the award, made out to `owner`. Draws random numbers.
ITEM makeCertificate(int award, const STATUS& owner);

/// So that the award is no longer due to the unit, or to the party.
void markReceived(int award, STATUS& unit);
void markReceivedByParty(int award);
