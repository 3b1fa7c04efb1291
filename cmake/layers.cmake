# The layers of the show's core, lowest first: geometry and raster, display, show; each is one library
# that may use only the layers below it and the platform's interface.

# zelto_layer_includes(target PATH...): the target and its users see the headers of these folders (or
# single headers) of the source tree only, through a folder of links made for it: an include of a layer
# it may not use fails to compile.
function(zelto_layer_includes target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(path IN LISTS ARGN)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zelto_runs_on(target PLATFORM): a program (or test, or benchmark) and the platform it runs the core on,
# zelto_platform_sdl, zelto_platform_headless or another; the core's libraries link what it names.
function(zelto_runs_on target platform)
  set_target_properties(${target} PROPERTIES ZELTO_PLATFORM ${platform})
  target_link_libraries(${target} PRIVATE ${platform})
endfunction()
