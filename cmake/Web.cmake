# The browser build's libraries (the web preset, emscripten's toolchain). NALO_WEB_DEPS is the
# folder scripts/web-deps made: SDL2, SDL2_ttf, SDL2_mixer, freetype, HarfBuzz and Bullet built
# from Debian's sources, and links to the system's header-only libraries. Every target below
# carries the name its desktop counterpart has, so the rest of the build is the same for both.
if(NOT NALO_WEB_DEPS OR NOT EXISTS "${NALO_WEB_DEPS}/.complete")
  message(FATAL_ERROR "NALO_WEB_DEPS must name the folder that scripts/web-deps prints (got '${NALO_WEB_DEPS}')")
endif()

# What was found in an earlier folder (another Debian version) is looked for again in this one.
if(NALO_WEB_DEPS_SEEN AND NOT NALO_WEB_DEPS STREQUAL NALO_WEB_DEPS_SEEN)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(name IN LISTS cached)
    get_property(value CACHE ${name} PROPERTY VALUE)
    string(FIND "${value}" "${NALO_WEB_DEPS_SEEN}" at)
    if(at GREATER -1 OR name MATCHES "^__pkg_config_checked_")
      unset(${name} CACHE)
    endif()
  endforeach()
endif()
set(NALO_WEB_DEPS_SEEN "${NALO_WEB_DEPS}" CACHE INTERNAL "The folder the cached library paths come from")

# A throw would abort the page without exceptions; the data-file readers catch theirs.
add_compile_options(-fexceptions)
# The library's coroutines are the experimental ones (engine/base/Coroutine.h), on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Only our folder: emscripten's own SDL2 files point at its ports, which download.
list(APPEND CMAKE_FIND_ROOT_PATH "${NALO_WEB_DEPS}")
set(SDL2_DIR "${NALO_WEB_DEPS}/lib/cmake/SDL2")
set(SDL2_ttf_DIR "${NALO_WEB_DEPS}/lib/cmake/SDL2_ttf")
set(SDL2_mixer_DIR "${NALO_WEB_DEPS}/lib/cmake/SDL2_mixer")
set(freetype_DIR "${NALO_WEB_DEPS}/lib/cmake/freetype")
set(ENV{PKG_CONFIG_LIBDIR} "${NALO_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

find_package(PkgConfig REQUIRED)
# HarfBuzz's CMake file names the thread library; the page runs on one thread and links none.
add_library(Threads::Threads INTERFACE IMPORTED)
# Static builds name their targets NAME::NAME-static; the game links NAME::NAME.
foreach(sdl SDL2 SDL2_ttf SDL2_mixer)
  find_package(${sdl} REQUIRED)
  if(NOT TARGET ${sdl}::${sdl})
    add_library(${sdl}::${sdl} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${sdl}::${sdl} INTERFACE ${sdl}::${sdl}-static)
  endif()
endforeach()

function(nalo_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${NALO_WEB_DEPS}/include")
  if(ARGN)
    target_compile_definitions(${target} INTERFACE ${ARGN})
  endif()
endfunction()
nalo_web_headers(nlohmann_json::nlohmann_json)
nalo_web_headers(glm::glm)
nalo_web_headers(fmt::fmt FMT_HEADER_ONLY)
nalo_web_headers(spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
nalo_web_headers(tweeny::tweeny)

# stb and tinygltf are header libraries whose code is compiled once, here.
add_library(nalo_web_implementations STATIC ${CMAKE_CURRENT_LIST_DIR}/web/Implementations.cpp)
target_include_directories(nalo_web_implementations SYSTEM PUBLIC "${NALO_WEB_DEPS}/include" "${NALO_WEB_DEPS}/include/stb")
add_library(nalo_stb INTERFACE)
target_link_libraries(nalo_stb INTERFACE nalo_web_implementations)
add_library(TinyGLTF::TinyGLTF INTERFACE IMPORTED GLOBAL)
target_link_libraries(TinyGLTF::TinyGLTF INTERFACE nalo_web_implementations)

# The page: the game as build/web/nalo.{js,wasm,data} beside our own index.html (web/), the
# assets and the font preloaded at the paths the game reads them from.
set(NALO_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build puts its page")
set(NALO_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
function(nalo_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
    # SDL2's audio resumes the browser's audio context on the first gesture with these.
    # (a file, as the names begin with a dollar sign, which no shell or build tool leaves alone).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/library-functions.json
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${NALO_WEB_FONT}@${NALO_WEB_FONT}")
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${NALO_WEB_OUT}
    LINK_DEPENDS "${web}/pre.js;${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/library-functions.json;${assets}"
    # emcc's optimiser runs Node scripts that need Debian's acorn.
    RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${NALO_WEB_OUT}/index.html)
endfunction()
