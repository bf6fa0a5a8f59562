#pragma once
// EventSystem: one per scene. At the start of each frame's updates (it runs before every other
// component) it reads the frame's pointer and touch events, hit-tests each against the
// widgets of the screen-space canvases from front to back (higher sort order first, then the
// last drawn first) and delivers down, drag, up and click. Canvas groups that do not block
// raycasts let the pointer through to what lies behind; masks clip hits like they clip drawing.
//
// The game's own pointer handling asks IsPointerOverWidget: a press that started on a widget
// belongs to the UI until it is lifted.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Graphic;

class EventSystem final : public Component {
 public:
  static constexpr std::string_view TypeName = "EventSystem";
  static constexpr int ExecutionOrder = -32000;

  float dragThreshold = 10.f;  // screen pixels before a press becomes a drag

  // The frontmost widget that takes the pointer at `screen` (null: none, the game's).
  [[nodiscard]] static Graphic* Raycast(glm::vec2 screen);
  // Whether the press of this pointer started on a widget (or, when it is not pressed, whether
  // it is over one). -1: the mouse or the primary pointer.
  [[nodiscard]] static bool IsPointerOverWidget(int pointerId = -1);
  [[nodiscard]] static EventSystem* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct Pointer {
    int id = -1;
    bool down = false;
    PointerEventData data;
    Ref<GameObject> pressed;     // the object that took the down
    Ref<GameObject> dragTarget;  // the drag handler that took the drag
    glm::vec2 lastPosition{0.f};
  };
  Pointer& Find(int id);
  void Down(int id, glm::vec2 position);
  void Move(int id, glm::vec2 position);
  void Up(int id, glm::vec2 position, bool canceled);

  std::vector<Pointer> pointers_;
};

}  // namespace engine
