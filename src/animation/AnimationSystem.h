#pragma once
// AnimationSystem<T>: the pooled jobs of one job class T, run once per frame by the animation
// module. Each job class has one shared system, made on the first NewAnimation (4 pooled jobs,
// speed 1); systems may also be made directly with another capacity or speed. Either kind
// registers with the published animation module (AnimationModule::Published, which stands for
// NaloTemplate.Animation), so the module must exist before the first job of any kind starts.
//
//   auto& job = AnimationSystem<FadeJob>::NewAnimation();   // already running
//   job.Initialize(group, 0.f, 0.25f);                      // set every field now
//   AnimationSystem<FadeJob>::StopAnimation(group);         // completes it, then pools it
//
// Jobs are walked from the last to the first and removed by swapping with the last one, so each
// job running when a walk begins runs once in it, and a job started during the walk waits for
// the next frame. Finished jobs go back to the pool: once the pool holds a spare job, starting
// one allocates nothing. The system owns every job it ever made.
//
// The shared systems last for the whole process. When the module they registered with is gone
// (a new engine run, as tests make), the next NewAnimation drops their jobs, which belonged to
// the old run, and registers them with the module published now.

#include "engine/base/Log.h"
#include "engine/scene/Ref.h"
#include "device/ExtensionFunctions.h"
#include "animation/AnimationModule.h"
#include "animation/IAnimationJob.h"
#include "animation/IAnimationSystem.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace nalo {

template <class T>
  requires std::derived_from<T, IAnimationJob> && std::default_initializable<T>
class AnimationSystem final : public IAnimationSystem {
 public:
  explicit AnimationSystem(int initialCapacity, float speed = 1.f) : animationSpeed(speed) {
    const auto capacity = static_cast<size_t>(std::max(0, initialCapacity));
    animations.reserve(capacity);
    spare_.reserve(capacity);  // the list Clear swaps in
    animationsPool.reserve(capacity);
    PopulatePool(static_cast<int>(capacity));
    RegisterWithPublishedModule();
  }
  ~AnimationSystem() override {
    if (module_) module_->UnregisterAnimationSystem(this);
  }
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // A job of class T, already running; set all of its fields at once.
  static T& NewAnimation() {
    if (instance == nullptr) {
      instance = new AnimationSystem(4, 1.f);  // lives for the whole process
    } else if (!instance->module_) {
      instance->Clear(false, false);
      instance->RegisterWithPublishedModule();
    }
    return instance->NewAnimationInternal();
  }

  // Makes the shared system (with its pooled jobs) ahead of its first job, so that the first
  // NewAnimation allocates nothing: a warm-up for loading time. Nothing without a published
  // animation module, or when the system is there already.
  static void Prepare() {
    if (instance == nullptr && AnimationModule::Published() != nullptr) instance = new AnimationSystem(4, 1.f);
  }

  // Ends every job that animates `animatedObject`, completing the valid ones first when asked.
  // Nothing when no job of this class was ever started.
  static void StopAnimation(const engine::Object* animatedObject, bool completeAnimations = true) {
    if (instance != nullptr) instance->StopAnimationInternal(animatedObject, completeAnimations);
  }

  // The shared system of T; null before the first NewAnimation.
  [[nodiscard]] static AnimationSystem* Shared() { return instance; }

  void Execute(float deltaTime) override {
    for (size_t i = animations.size(); i-- > 0;) {
      if (i >= animations.size()) continue;  // a job's step ended others
      T* job = animations[i].get();
      if (!job->Execute(animationSpeed * deltaTime)) {
        if (auto at = IndexOf(job, i)) RemoveAnimationAt(*at, false);
      }
    }
  }

  void Clear(bool invalidAnimationsOnly, bool completeAnimations = true) override {
    if (invalidAnimationsOnly) {
      // Completion needs validity, so no job runs here and nothing can change the list.
      for (size_t i = animations.size(); i-- > 0;) {
        if (i < animations.size() && !animations[i]->IsValid()) RemoveAnimationAt(i, completeAnimations);
      }
      return;
    }
    // Completing a job may start or stop others: those act on the emptied list, whose jobs are
    // then pooled unrun, as the ones started by a completion are dropped.
    // The two buffers trade places, so that clearing allocates nothing once both have grown.
    std::vector<std::unique_ptr<T>> ending = std::move(animations);
    animations = std::move(spare_);
    animations.clear();
    for (size_t i = ending.size(); i-- > 0;) {
      T& job = *ending[i];
      if (completeAnimations && job.IsValid()) (void)job.Execute(kToTheEnd);
      Pool(std::move(ending[i]));
    }
    for (auto& started : animations) Pool(std::move(started));
    animations.clear();
    ending.clear();
    spare_ = std::move(ending);
  }

  [[nodiscard]] int RunningCount() const { return static_cast<int>(animations.size()); }
  [[nodiscard]] int PooledCount() const { return static_cast<int>(animationsPool.size()); }

 private:
  static constexpr float kToTheEnd = std::numeric_limits<float>::infinity();

  void RegisterWithPublishedModule() {
    AnimationModule* module = AnimationModule::Published();
    if (module == nullptr) {
      engine::Log::Error("There is no animation module yet: animation jobs wait until one exists.");
      return;
    }
    module_.Reset(module);
    module->RegisterAnimationSystem(this);
  }

  T& NewAnimationInternal() {
    std::unique_ptr<T> job;
    if (animationsPool.empty()) {
      job = std::make_unique<T>();
    } else {
      job = std::move(animationsPool.back());
      animationsPool.pop_back();
    }
    T& started = *job;
    animations.push_back(std::move(job));
    return started;
  }

  void StopAnimationInternal(const engine::Object* animatedObject, bool completeAnimations) {
    for (size_t i = animations.size(); i-- > 0;) {
      if (i < animations.size() && animations[i]->CheckAnimatedObject(animatedObject)) {
        RemoveAnimationAt(i, completeAnimations);
      }
    }
  }

  void RemoveAnimationAt(size_t index, bool completeAnimation) {
    T* job = animations[index].get();
    if (completeAnimation && job->IsValid()) {
      (void)job->Execute(kToTheEnd);
      // The completion may have started or stopped jobs of this system.
      auto at = IndexOf(job, index);
      if (!at) return;
      index = *at;
    }
    Pool(std::move(animations[index]));
    ExtensionFunctions::RemoveAtFast(animations, index);
  }

  void Pool(std::unique_ptr<T> job) {
    job->Clear();
    animationsPool.push_back(std::move(job));
  }

  // Where `job` is now: at `hint` unless the list changed around it.
  [[nodiscard]] std::optional<size_t> IndexOf(const T* job, size_t hint) const {
    if (hint < animations.size() && animations[hint].get() == job) return hint;
    for (size_t i = 0; i < animations.size(); ++i) {
      if (animations[i].get() == job) return i;
    }
    return std::nullopt;
  }

  void PopulatePool(int capacity) {
    while (static_cast<int>(animationsPool.size()) < capacity) animationsPool.push_back(std::make_unique<T>());
  }

  static inline AnimationSystem* instance = nullptr;

  std::vector<std::unique_ptr<T>> animations;      // running, in no meaningful order
  std::vector<std::unique_ptr<T>> animationsPool;  // idle, taken from and returned to the end
  float animationSpeed;                            // multiplies every job's delta time
  std::vector<std::unique_ptr<T>> spare_;          // a second buffer for Clear
  engine::Ref<AnimationModule> module_;
};

}  // namespace nalo
