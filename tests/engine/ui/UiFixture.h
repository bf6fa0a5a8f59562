#pragma once
// A headless engine at 720 x 1280 with one scene of widgets, and lookups by object name.

#include "engine/base/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Scene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <string_view>

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  void Load(std::string_view json) {
    ASSERT_NE(t.LoadSceneJson(json), nullptr);
    t.Step();
  }
  engine::GameObject& Find(std::string_view name) {
    std::vector<engine::Transform*> all;
    t.World().activeScene().FindAll(all, true);
    for (engine::Transform* tr : all) {
      if (tr->gameObject().name() == name) return tr->gameObject();
    }
    ADD_FAILURE() << "no object " << name;
    return all.front()->gameObject();
  }
  template <class C>
  C& Get(std::string_view name) {
    C* c = Find(name).GetComponent<C>();
    EXPECT_NE(c, nullptr) << name << " has no " << C::TypeName;
    return *c;
  }
  void Tap(glm::vec2 at) {
    t.Press(at);
    t.Step();
    t.Release(at);
    t.Step();
  }

  testing_support::TestEngine t;
};

// A widget object: its rectangle (centre x, centre y, width, height in canvas units from the
// canvas's bottom-left) and further components.
inline std::string Widget(std::string_view name, float x, float y, float w, float h, std::string_view components,
                          std::string_view children = "") {
  std::string s = R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "RectTransform", "fields": {)" +
                  R"("anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" + std::to_string(x) + ", " +
                  std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}}";
  if (!components.empty()) s += ", " + std::string(components);
  s += "]";
  if (!children.empty()) s += R"(, "children": [)" + std::string(children) + "]";
  return s + "}";
}

// A screen-space canvas without a scaler (one canvas unit is one pixel) holding `children`.
inline std::string CanvasScene(std::string_view children, int sortingOrder = 0, std::string_view extra = "") {
  return R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]},)" +
         std::string(extra) + R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": )" +
         std::to_string(sortingOrder) + R"(}}], "children": [)" + std::string(children) + "]}]}";
}

}  // namespace ui_test
