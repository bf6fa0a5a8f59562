#pragma once
// The drawable components that are live (enabled on an active object of a live scene), in the
// order they became live. Components add themselves in OnEnable and leave in OnDisable, so the
// renderer walks these lists instead of the scene tree, and a run without a window keeps them
// at no cost beyond that.

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class ScreenOverlay;
class TrailRenderer;
class WorldText;

template <class T>
class LiveList {
 public:
  // Room for the usual number of live items, so that one becoming live mid-level (an effect's
  // camera, its particles) does not grow the list.
  LiveList() { items_.reserve(32); }
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  [[nodiscard]] std::span<T* const> items() const { return items_; }

 private:
  std::vector<T*> items_;
};

struct RenderRegistry {
  LiveList<Renderer> renderers;
  LiveList<Camera> cameras;
  LiveList<Light> lights;
  LiveList<ParticleSystem> particles;
  LiveList<TrailRenderer> trails;
  LiveList<WorldText> texts;
  LiveList<ScreenOverlay> overlays;

  [[nodiscard]] static RenderRegistry& Live();
};

}  // namespace engine
