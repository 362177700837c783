set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
add_link_options(-fuse-ld=mold)

# The same generator state must give the same battle in every build: no fused multiply-add.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Cutting a text to its field is deliberate here; the others misfire in GCC 12 once it inlines.
  add_compile_options(-Wno-format-truncation -Wno-stringop-truncation -Wno-restrict
                      -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# What the game and its tests are compiled with; the data builder runs without the sanitizers.
add_library(game_options INTERFACE)
if(MORVALE_SANITIZERS)
  target_compile_options(game_options INTERFACE -fsanitize=${MORVALE_SANITIZERS}
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(game_options INTERFACE -fsanitize=${MORVALE_SANITIZERS})
endif()

# Keeps the program's own operator new away from the GL driver and OpenAL, whose blocks outlive
# the program heap.
function(keep_operator_new_private target)
  if(NOT MORVALE_SANITIZERS)
    target_link_options(${target} PRIVATE -static-libstdc++
                        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/private_symbols.map)
  endif()
endfunction()
