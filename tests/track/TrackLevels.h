#pragma once
// A shipped runner track's level as JSON text, with only the objects that `keep` accepts (the
// tests and benchmarks leave out the lifecycle and the menus, or everything but the road).

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace track_test {

inline std::string TrackLevelJson(const std::string& name, const std::function<bool(const nlohmann::json&)>& keep) {
  std::ifstream file(std::string(NALO_TEST_ASSETS_DIR) + "/scenes/" + name + ".scene.json");
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json level = nlohmann::json::parse(text.str());
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& object : level["objects"]) {
    if (keep(object)) kept.push_back(object);
  }
  level["objects"] = kept;
  return level.dump();
}

}  // namespace track_test
