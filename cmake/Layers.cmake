# One static library per source folder, publishing only that folder's headers.
#
#   nalo_layer(nalo_ui DIR ui DEPENDS nalo_core nalo_audio ...)
#
# makes nalo_ui from src/ui/*.cpp with the include root build/include/nalo_ui, which holds one
# link, ui -> src/ui. A library so sees its own headers and those of the libraries it links,
# and nothing else: an include that runs the wrong way names a header that is not on the
# library's path and fails to build. DEPENDS are public (its headers include theirs),
# PRIVATE_DEPENDS are for its sources only.
function(nalo_layer name)
  cmake_parse_arguments(LAYER "" "DIR" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/src/${LAYER_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${name} STATIC ${sources})

  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(link_parent ${root}/${LAYER_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${folder} ${root}/${LAYER_DIR} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})

  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS} PRIVATE ${LAYER_PRIVATE_DEPENDS})
  nalo_reuse_precompiled_headers(${name})
  set_property(GLOBAL APPEND PROPERTY NALO_LAYERS ${name})
  set_property(GLOBAL PROPERTY NALO_LAYER_DIR_${name} ${LAYER_DIR})
endfunction()
