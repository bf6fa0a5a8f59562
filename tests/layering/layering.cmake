# The layers, checked twice: every include in src/ follows the libraries' link graph
# (scripts/check-layers), and the build itself refuses a header of a library that is not linked.
add_test(NAME layers.IncludesFollowTheLinkGraph
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_BINARY_DIR})

add_library(layer_probe_core_includes_ui OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/CoreIncludesUi.cpp)
target_link_libraries(layer_probe_core_includes_ui PRIVATE nalo_core)
add_test(NAME layers.AWrongWayIncludeFailsToBuild
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_core_includes_ui)
# It passes only on the compiler's "not found" for the header, not on any other failure.
set_tests_properties(layers.AWrongWayIncludeFailsToBuild PROPERTIES
  PASS_REGULAR_EXPRESSION "ui/UIModule\\.h.*(No such file|not found)")
