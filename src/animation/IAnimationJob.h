#pragma once
// IAnimationJob: one short-lived per-frame effect (a delayed activation, a fade, a delayed show
// of a UI element, waiting for particles or a sound to end), run by an AnimationSystem of its
// class. A job is a plain pooled object: whoever takes one with NewAnimation sets every field at
// once, since a job from the pool still carries its previous use apart from what Clear dropped.

namespace engine {
class Object;
}

namespace nalo {

class IAnimationJob {
 public:
  virtual ~IAnimationJob() = default;

  // Advances by `deltaTime` seconds (the system's speed applied; +infinity jumps to the end
  // state). True to keep running, false when finished.
  virtual bool Execute(float deltaTime) = 0;
  // True when this job animates exactly that object.
  [[nodiscard]] virtual bool CheckAnimatedObject(const engine::Object* animatedObject) const = 0;
  // True while the object the job works on exists.
  [[nodiscard]] virtual bool IsValid() const = 0;
  // Drops the job's references, so that a pooled job keeps nothing alive.
  virtual void Clear() = 0;
};

}  // namespace nalo
