# Pictures are drawn offscreen through the GL renderer and its window.
target_link_libraries(pictures_tests PRIVATE engine)
