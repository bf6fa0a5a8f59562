# The physics benchmark runs a bare Bullet world beside ours, so it uses Bullet directly.
if(NOT TARGET PkgConfig::BULLET)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
endif()
target_link_libraries(bench_PhysicsBench PRIVATE PkgConfig::BULLET)
