#pragma once
// Canvas: the root of a tree of widgets. A screen-space canvas draws its tree over the whole
// picture after every camera (a screen overlay), canvases with a higher sort order in front.
// A world-space canvas hangs its rectangle (its size delta, around its pivot) at its object's
// world position as the main camera sees it, face on, one canvas unit per world unit of the
// object's scale; it is drawn over the 3D picture like the rest, under every screen-space
// canvas (labels over objects). Without a camera its anchored position is in screen pixels.
//
// Drawing and hit-testing walk the tree in the same order (depth first, sibling order), so what
// is drawn last is hit first. Canvas groups multiply their alpha down the walk and say whether
// their widgets take touches; rect masks clip what lies under them.
//
// CanvasScaler: beside a canvas, scales canvas units to pixels so that the reference
// resolution's width (1080 by default) spans the screen's width, or its height, or between.

#include "engine/render/ScreenDraw.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;

class CanvasScaler : public Component {
 public:
  static constexpr std::string_view TypeName = "CanvasScaler";
  static void Describe(FieldTable& f);
  glm::vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;  // 0: width decides, 1: height decides
  [[nodiscard]] float scaleFactor() const;
};

// One widget met by the walk, with what its parents say about it.
struct CanvasItem {
  Graphic* graphic = nullptr;
  engine::Rect screenRect;
  std::optional<engine::Rect> clip;  // the enclosing masks' intersection
  float alpha = 1.f;                 // the product of the canvas groups above
  bool blocksRaycasts = true;
  bool interactable = true;
};

class Canvas : public Component, public ScreenOverlay {
 public:
  static constexpr std::string_view TypeName = "Canvas";
  static void Describe(FieldTable& f);

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  [[nodiscard]] bool isRootCanvas() const;
  // Pixels per canvas unit (from a CanvasScaler beside it, else 1).
  [[nodiscard]] float scaleFactor() const;

  // Root canvases that are enabled, back to front: world-space ones, then screen-space ones by
  // sort order. Fills `out` (cleared first), so callers that run each frame can keep its capacity.
  static void ActiveCanvases(std::vector<Canvas*>& out);

  // Lays out every layout group of the tree (once per frame unless forced).
  void UpdateLayout(bool force = false);
  // The widgets of the tree in drawing order.
  void Walk(const std::function<void(const CanvasItem&)>& visit);
  // Adds the tree's shapes to `draw` (also used by tests without a window).
  void Draw(ScreenDraw& draw);

  [[nodiscard]] int overlayOrder() const override {
    return renderMode == CanvasRenderMode::WorldSpace ? sortingOrder : 100000 + sortingOrder;
  }
  void DrawOverlay(ScreenDraw& draw) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // After every update of the frame: what the frame's code changed is laid out before drawing.
  void OnLateUpdate() override;

 private:
  int64_t layoutFrame_ = -1;
};

}  // namespace engine
