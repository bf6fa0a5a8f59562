#pragma once
// The pooled state of one tween or sequence. Internal to the tween library: use Tween handles.

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationCurve;
class Transform;

namespace detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

enum class TweenLife : uint8_t { Free, Alive, Killed };
enum class TweenKind : uint8_t { Value, Sequence };
// Where a value tween writes: through its setter, or into a transform.
enum class TweenProperty : uint8_t { None, Custom, Position, LocalPosition, Rotation, LocalRotation, LocalScale };

struct SequenceEntry {
  double at = 0;                // seconds from the sequence's start
  uint32_t tween = kNoTween;    // a child tween, or kNoTween for a callback
  TweenCallback callback;
  bool fired = false;           // the callback ran in this loop
};

// Hot fields (read every frame) first, so that an update touches few cache lines.
struct TweenRecord {
  uint32_t generation = 1;
  TweenLife life = TweenLife::Free;
  TweenKind kind = TweenKind::Value;
  TweenProperty property = TweenProperty::None;
  TweenValueKind valueKind = TweenValueKind::Float;
  uint8_t axes = 0xF;  // the components a position or scale tween writes (x = 1, y = 2, z = 4)
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool paused = false;
  bool realTime = false;
  bool completeFired = false;
  bool completing = false;  // a Complete is on the stack: callbacks it runs cannot start another
  uint16_t busy = 0;        // calls on the stack that may run its callbacks; it is freed at 0
  bool rendered = false;  // has written its value since it started
  bool relative = false;
  bool hasFrom = false;
  bool hasTarget = false;
  int loops = 1;        // -1: endless
  int64_t loop = 0;     // the loop being played, from 0
  float delay = 0;
  float delayElapsed = 0;
  float duration = 0;   // seconds per loop (sequences: fixed when they start)
  double time = 0;      // seconds since the delay ended, over all loops
  double sequencePosition = 0;  // sequences: the timeline position last played
  EaseShape shape;
  glm::vec4 start{0.f};
  glm::vec4 end{0.f};
  glm::vec4 change{0.f};
  Transform* transform = nullptr;  // transform tweens: what they write
  ObjectId transformId;
  const Object* target = nullptr;  // what filters find it by
  ObjectId targetId;
  uint32_t parent = kNoTween;  // the sequence it belongs to
  std::shared_ptr<const AnimationCurve> curve;
  InlineFunction<void(const glm::vec4&)> setter;
  TweenCallback onUpdate;

  InlineFunction<glm::vec4()> getter;
  TweenId::Kind idKind = TweenId::Kind::None;
  int64_t numberId = 0;
  std::string textId;
  TweenCallback onStart;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  std::vector<SequenceEntry> entries;  // sequences, in time order once started
  double lastInsertAt = 0;             // where Join places the next tween
  double timelineEnd = 0;              // where Append places the next tween

  [[nodiscard]] bool IsAlive(uint32_t gen) const { return life == TweenLife::Alive && generation == gen; }
  [[nodiscard]] bool Matches(const TweenId& id) const;
  [[nodiscard]] double totalDuration() const;  // one pass of all loops; infinity when endless
};

}  // namespace detail
}  // namespace engine
