// Checking a campaign record that came from a file.
#pragma once

struct Campaign;

/// Terminates the record's names and brings its sound volumes into range, logging each with
/// `source`, the file that the record came from. Returns false when a count or an index would
/// leave its array; such a record must not become the running campaign. Needs the class table.
bool validateCampaign(Campaign& record, const char* source);
