# The editor's benchmark draws its panels offscreen through the editor library and waits for
# GL to finish each frame.
pkg_check_modules(EDITOR_BENCH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(bench_EditorBench PRIVATE nalo_editor PkgConfig::EDITOR_BENCH_EPOXY)
