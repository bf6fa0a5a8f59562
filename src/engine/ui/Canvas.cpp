/*
 * Keeps the list of enabled canvases and walks their widget trees for layout, drawing and
 * hit-testing. A walk first makes sure the tree has been laid out this frame, then goes depth
 * first, handing each visible graphic its screen rectangle along with the clip, alpha and touch
 * flags gathered from its ancestors. Only root canvases are listed, laid out late in the frame and
 * drawn as overlays; a nested canvas is covered by its root's walk.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/Describe.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Holds plain pointers, not ownership: OnEnable adds a canvas and OnDisable must remove it. The
// static is built on first use, so it is ready whenever a canvas registers.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// No clip yet means unbounded, so b is the answer. Rectangles that don't overlap give a zero size
// rather than no clip: spans 0..10 and 20..30 give width max(0, 10 - 20) = 0, and what lies below
// stays clipped.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct WalkState {
  std::optional<Rect> clip;
  float alpha = 1.f;
  bool blocks = true;
  bool interactable = true;
};

// The state is passed by value, so what a group or mask changes reaches its own subtree and never
// its siblings.
void WalkTree(const Transform& t, WalkState state, const std::function<void(const CanvasItem&)>& visit) {
  const GameObject& object = t.gameObject();
  if (!object.activeInHierarchy()) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
    // Alpha and both flags go back to their defaults, but the clip is kept: ignoring parent groups
    // does not escape a parent's mask.
    if (group->ignoreParentGroups) state = WalkState{state.clip};
    state.alpha *= group->alpha;
    state.blocks = state.blocks && group->blocksRaycasts;
    state.interactable = state.interactable && group->interactable;
  }
  auto* rect = object.GetComponent<RectTransform>();
  if (rect != nullptr) {
    if (auto* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->enabled()) {
      visit(CanvasItem{.graphic = graphic,
                       .screenRect = rect->screenRect(),
                       .clip = state.clip,
                       .alpha = state.alpha,
                       .blocksRaycasts = state.blocks,
                       .interactable = state.interactable});
    }
    // Comes after the visit, so a mask clips its children but not the graphic on its own object.
    if (auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
      state.clip = Intersect(state.clip, rect->screenRect());
    }
  }
  for (const Transform* child : t.children()) WalkTree(*child, state, visit);
}

void LayoutTree(const Transform& t) {
  if (!t.gameObject().activeInHierarchy()) return;
  // Parents first: a group's own size may come from its parent's layout.
  if (auto* group = t.gameObject().GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) group->Rebuild();
  for (const Transform* child : t.children()) LayoutTree(*child);
}

}  // namespace

void CanvasScaler::Describe(FieldTable& f) {
  f.Add("referenceResolution", &CanvasScaler::referenceResolution)
      .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
  const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending the logarithms treats doubling and halving as opposites: with width at 2 times the
  // reference, height at 0.5 and m = 0.5, the exponents 1 and -1 cancel and the scale is 1, where
  // a plain average would give 1.25.
  return std::exp2(w + (h - w) * m);
}

void Canvas::Describe(FieldTable& f) {
  f.Add("renderMode", &Canvas::renderMode).Add("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  const float s = scaler ? scaler->scaleFactor() : 1.f;
  // The comparison is also false for NaN, so a screen side of zero, whose logarithm is minus
  // infinity, cannot leak a useless scale.
  return s > 0 ? s : 1.f;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  // World-space canvases lie under the screen-space ones, which are the menus.
  auto key = [](const Canvas* c) { return std::pair(c->renderMode == CanvasRenderMode::ScreenSpaceOverlay, c->sortingOrder); };
  // Inserting after the equal keys keeps registration order among them, as a stable sort
  // would, without the temporary buffer std::stable_sort takes; there are only a few canvases.
  for (Canvas* c : Registry()) {
    if (!c->isRootCanvas()) continue;
    // Pairs compare false before true, so world-space canvases come first whatever their
    // sortingOrder, which only decides within each kind.
    auto at = std::upper_bound(out.begin(), out.end(), c,
                               [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    out.insert(at, c);
  }
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  ShowOverlay();
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  HideOverlay();
}

void Canvas::OnLateUpdate() {
  // Forced because an earlier Walk, such as a hit test, may already have used up this frame's
  // layout before other updates changed the tree.
  if (isRootCanvas()) UpdateLayout(true);
}

void Canvas::UpdateLayout(bool force) {
  if (!force && layoutFrame_ == Time::frameCount()) return;
  // Stamped before the layout runs, so a Walk started from inside it does not lay out again.
  layoutFrame_ = Time::frameCount();
  LayoutTree(transform());
}

void Canvas::Walk(const std::function<void(const CanvasItem&)>& visit) {
  UpdateLayout();
  WalkTree(transform(), WalkState{}, visit);
}

void Canvas::Draw(ScreenDraw& draw) {
  std::optional<Rect> clipped;
  Walk([&](const CanvasItem& item) {
    // Each item's clip is already the full intersection, so at most one is pushed at a time, and
    // neighbours with the same clip share it.
    if (item.clip != clipped) {
      if (clipped) draw.PopClip();
      if (item.clip) draw.PushClip(*item.clip);
      clipped = item.clip;
    }
    if (item.alpha > 0.f) item.graphic->Populate(draw, item.screenRect, item.alpha);
  });
  if (clipped) draw.PopClip();
}

void Canvas::DrawOverlay(ScreenDraw& draw) {
  if (!isRootCanvas()) return;
  Draw(draw);
}

}  // namespace engine
