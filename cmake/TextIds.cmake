# Turns each data/texts/<area>.csv into "texts/<area>.h", so that code and data name a text from
# the same line. Changing only the words of a text recompiles nothing.
set(MORVALE_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

file(GLOB text_lists CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/texts/*.csv")
foreach(text_list IN LISTS text_lists)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text_list})
  cmake_path(GET text_list STEM area)
  file(READ ${text_list} lines)
  string(REGEX MATCHALL "\n[0-9]+,k[A-Za-z0-9_]+" rows "\n${lines}")
  list(TRANSFORM rows REPLACE "\n([0-9]+),(.+)" "inline constexpr int \\2 = \\1@end@\n")
  list(JOIN rows "" constants)
  set(end ";")
  file(CONFIGURE OUTPUT "${MORVALE_GENERATED_DIR}/texts/${area}.h" @ONLY CONTENT
       "// Made from data/texts/${area}.csv.\n#pragma once\n\nnamespace text {\n${constants}}\n")
endforeach()
