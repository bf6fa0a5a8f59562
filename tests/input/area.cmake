# The tutorial overlay and the touch trail are also looked at: drawn offscreen through the GL
# renderer and its window.
target_link_libraries(input_tests PRIVATE engine)
