# The render benchmark draws offscreen, and its peer calls GL itself: it needs the GL loader
# and SDL (for the window's context) directly.
pkg_check_modules(RENDER_BENCH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(bench_RenderBench PRIVATE PkgConfig::RENDER_BENCH_EPOXY SDL2::SDL2)
