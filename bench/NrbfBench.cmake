# The codec benchmark reads the formatter's fixture streams and times the formatter itself
# through the interop helper (built with Mono when it is installed).
target_compile_definitions(bench_NrbfBench PRIVATE NALO_NRBF_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures/nrbf")
include(${CMAKE_SOURCE_DIR}/tests/serialization/interop/InteropHelper.cmake)
get_property(nalo_interop_exe GLOBAL PROPERTY NALO_NRBF_INTEROP_EXE)
get_property(nalo_mono GLOBAL PROPERTY NALO_NRBF_MONO)
if(nalo_interop_exe)
  add_dependencies(bench_NrbfBench nrbf_interop)
  target_compile_definitions(bench_NrbfBench PRIVATE NALO_NRBF_INTEROP_EXE="${nalo_interop_exe}" NALO_MONO="${nalo_mono}")
endif()
