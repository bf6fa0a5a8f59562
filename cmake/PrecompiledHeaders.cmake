# Headers nearly every source file reads, parsed once per target instead of once per file: the
# standard library, JSON, GLM and fmt. A speed measure for the build only; every file still
# includes what it uses.
set(NALO_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <fmt/format.h>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp> <glm/geometric.hpp>)
