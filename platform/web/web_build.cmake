# The browser build's targets: the core, libxmp's player, the headless platform (for the record
# mode) and the web platform; libxmp and zlib are the ones scripts/web_libraries.sh builds.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XMP REQUIRED IMPORTED_TARGET libxmp)

# Exceptions carry the show's stop and the music kit's failures, as on the desktop.
add_compile_options(-fexceptions)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_library(zelto_core STATIC)
target_include_directories(zelto_core PUBLIC ${CMAKE_SOURCE_DIR})

add_subdirectory(platform/xmp)
add_subdirectory(platform/headless)
add_subdirectory(platform/web)
add_subdirectory(display)
add_subdirectory(geometry)
add_subdirectory(raster)
add_subdirectory(show)
add_subdirectory(tools/capture)
