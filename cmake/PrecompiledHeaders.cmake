# Headers nearly every source file reads, parsed once per target instead of once per file: the
# standard library, JSON, GLM and fmt. A speed measure for the build only; every file still
# includes what it uses.
set(NALO_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <fmt/format.h>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp> <glm/geometric.hpp>)

# One precompiled header for the whole build: every library and test binary reuses it, so it is
# parsed once. Its libraries are the ones whose headers it holds, so that their definitions match
# those of the targets that reuse it.
add_library(nalo_precompiled OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
target_link_libraries(nalo_precompiled PUBLIC nlohmann_json::nlohmann_json glm::glm fmt::fmt)
target_precompile_headers(nalo_precompiled PRIVATE ${NALO_PRECOMPILED_HEADERS})

function(nalo_reuse_precompiled_headers target)
  target_precompile_headers(${target} REUSE_FROM nalo_precompiled)
  # The header holds fmt, whose shared build is marked by a definition; a library that does not
  # use fmt itself needs it too, or the compiler refuses the precompiled header.
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:fmt::fmt,INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
