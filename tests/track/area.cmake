# The generated tracks and the cut meshes are also looked at: drawn offscreen through the GL
# renderer and its window.
target_link_libraries(track_tests PRIVATE engine)
