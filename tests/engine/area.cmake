# The engine tests reach every backend: windows, GL, SDL input.
target_link_libraries(engine_tests PRIVATE engine)

# The engine as a headless program links it: the start-up and every folder, without the window,
# the GL renderer or SDL input.
add_executable(engine_headless_tests ${CMAKE_CURRENT_SOURCE_DIR}/engine/headless/HeadlessEngineTest.cpp)
target_link_libraries(engine_headless_tests PRIVATE nalo_engine_runtime GTest::gtest_main)
gtest_discover_tests(engine_headless_tests
  TEST_PREFIX "engine_headless."
  DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
