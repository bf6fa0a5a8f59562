#pragma once
// What the banner background needs of its UI image: switching it on and off, its tint, and its
// UI rectangle (anchors, pivot and size, as fractions of the parent and pixels). The UI image
// widget provides these; until the widgets exist, any component may stand in for it.

#include "engine/math/Color.h"

#include <glm/vec2.hpp>

namespace nalo {

struct BannerRect {
  glm::vec2 anchorMin{0.f};
  glm::vec2 anchorMax{1.f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{0.f};  // pixels; with equal vertical anchors, y is the height
};

class IBannerBackgroundImage {
 public:
  virtual ~IBannerBackgroundImage() = default;
  virtual void SetImageEnabled(bool enabled) = 0;
  virtual void SetImageColor(const engine::Color& color) = 0;
  [[nodiscard]] virtual BannerRect Rect() const = 0;
  virtual void SetRect(const BannerRect& rect) = 0;
};

}  // namespace nalo
