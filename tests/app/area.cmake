# The command-line tests run the built `nalo` binary.
add_dependencies(app_tests nalo)
target_compile_definitions(app_tests PRIVATE NALO_BINARY="$<TARGET_FILE:nalo>")
