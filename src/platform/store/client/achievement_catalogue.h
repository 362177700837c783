// What a store's page would say about each achievement.
#pragma once

#include <string_view>

namespace store {

struct CatalogueEntry {
  std::string_view apiName;
  const char* name;
  const char* description;
};

/// Null for an API name that is not listed.
const CatalogueEntry* findInCatalogue(std::string_view apiName);

}  // namespace store
