# Everything here comes from the Debian packages in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(window REQUIRED IMPORTED_TARGET glfw3 x11)
pkg_check_modules(graphics REQUIRED IMPORTED_TARGET glew glu gl)
pkg_check_modules(audio REQUIRED IMPORTED_TARGET openal freealut vorbisfile vorbis ogg)
pkg_check_modules(video REQUIRED IMPORTED_TARGET theoradec)
pkg_check_modules(zlib REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(encoders REQUIRED IMPORTED_TARGET vorbisenc vorbis theoraenc ogg)
