# Dear ImGui from Debian (libimgui-dev), for the level editor's panels: the core is the
# package's static library; the SDL2 and OpenGL 3 backends are compiled here from the sources
# the package ships among its examples, the GL one on libepoxy like our renderer (its own loader
# finds nothing under SDL's offscreen driver).
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
find_path(IMGUI_BACKENDS_DIR imgui_impl_sdl.cpp PATHS /usr/share/doc/libimgui-dev/examples/backends
  NO_DEFAULT_PATH REQUIRED)
pkg_check_modules(IMGUI_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(nalo_imgui STATIC ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(nalo_imgui SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_compile_definitions(nalo_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(nalo_imgui PRIVATE -include epoxy/gl.h -w)
target_link_libraries(nalo_imgui PUBLIC ${IMGUI_LIBRARY} SDL2::SDL2 PkgConfig::IMGUI_EPOXY)
