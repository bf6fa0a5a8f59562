# The command-line test of the bot runs the built `nalo` binary.
add_dependencies(autoplay_tests nalo)
target_compile_definitions(autoplay_tests PRIVATE NALO_BINARY="$<TARGET_FILE:nalo>")
