# The editor's tests drive its session headless; the check command runs the built `nalo`.
target_link_libraries(editor_tests PRIVATE nalo_editor)
add_dependencies(editor_tests nalo)
target_compile_definitions(editor_tests PRIVATE NALO_BINARY="$<TARGET_FILE:nalo>")
