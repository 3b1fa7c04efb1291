# Renders modules to PCM through libxmp, with the time of every row: for tests and tools.
add_library(zelto_module_render STATIC ${CMAKE_CURRENT_LIST_DIR}/module_render.cpp)
target_include_directories(zelto_module_render PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zelto_module_render PRIVATE PkgConfig::XMP)
