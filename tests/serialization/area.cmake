# Extra build steps of the serialization tests: the save tool's source (it lives in the app,
# which is no library) and the Mono helper for the live interop tests.
target_sources(serialization_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/app/SaveTool.cpp)
target_include_directories(serialization_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Streams our own writer wrote, which it must keep writing byte for byte.
target_compile_definitions(serialization_tests PRIVATE NALO_WRITTEN_STREAMS_DIR="${CMAKE_CURRENT_LIST_DIR}/written")

include(${CMAKE_CURRENT_LIST_DIR}/interop/InteropHelper.cmake)
get_property(nalo_interop_exe GLOBAL PROPERTY NALO_NRBF_INTEROP_EXE)
get_property(nalo_mono GLOBAL PROPERTY NALO_NRBF_MONO)
if(nalo_interop_exe)
  add_dependencies(serialization_tests nrbf_interop)
  target_compile_definitions(serialization_tests PRIVATE
    NALO_NRBF_INTEROP_EXE="${nalo_interop_exe}" NALO_MONO="${nalo_mono}")
endif()
