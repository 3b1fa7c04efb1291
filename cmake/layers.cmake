# The layers of the show's core, lowest first: geometry and raster, display, show; each is one library
# that may use only the layers below it and the platform's interface. Every other library (the
# platforms, the tools, the programs' command line) names what it may see the same way.

# zelto_layer_includes(target PATH... [PRIVATE PATH...]): the target and its users see the headers of
# the first folders (or single headers) of the source tree, the target alone those after PRIVATE, and
# nothing else of the tree, through folders of links made for it: an include of anything else fails
# to compile.
function(zelto_layer_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PRIVATE")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  zelto_link_folder(${CMAKE_BINARY_DIR}/layers/${target} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${target} ${scope} ${CMAKE_BINARY_DIR}/layers/${target})
  if(arg_PRIVATE)
    zelto_link_folder(${CMAKE_BINARY_DIR}/layers/${target}-private ${arg_PRIVATE})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/layers/${target}-private)
  endif()
endfunction()

# zelto_link_folder(ROOT PATH...): ROOT made anew, holding a link to each of the tree's PATHs under
# the same relative path.
function(zelto_link_folder root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(path IN LISTS ARGN)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
endfunction()

# zelto_runs_on(target PLATFORM): a program (or test, or benchmark) and the platform it runs the core on,
# zelto_platform_sdl, zelto_platform_headless or another; the core's libraries link what it names.
function(zelto_runs_on target platform)
  set_target_properties(${target} PROPERTIES ZELTO_PLATFORM ${platform})
  target_link_libraries(${target} PRIVATE ${platform})
endfunction()
