/*
 * Checks that a PointerEventListener reports the press, drags and release of one pointer and
 * ignores the others until it lets go. SetUp loads a canvas with one element and hooks the
 * listener's three events; Note turns each event into text such as "down 1" for the tests to
 * compare. Input is mostly queued and delivered by stepping a frame, but some tests call the
 * listener's handlers directly, to try its own checks without the event system's routing.
 */
#include "InputFixture.h"

#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "input/PointerEventListener.h"

#include <string>
#include <vector>

namespace input_test {
namespace {

using nalo::PointerEventListener;

// A screen-space canvas (a canvas unit is a pixel) with a bare element 200 x 200 at (200, 200):
// no image, so the listener must make it hit-testable itself.
constexpr const char* kElementScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Reward", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                           "anchoredPosition": [200, 200], "sizeDelta": [200, 200]}},
      {"type": "PointerEventListener"}]}]}]})";

class PointerEventListenerTest : public InputTest {
 protected:
  void SetUp() override {
    ASSERT_NE(t.LoadSceneJson(kElementScene), nullptr);
    t.Step();
    listener = Named<PointerEventListener>("Reward");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the listener
    // without checking it again.
    ASSERT_NE(listener, nullptr);
    listener->PointerDown.Add([this](const engine::PointerEventData& e) { Note("down", e); });
    listener->PointerDrag.Add([this](const engine::PointerEventData& e) { Note("drag", e); });
    listener->PointerUp.Add([this](const engine::PointerEventData& e) { Note("up", e); });
  }
  void Note(const char* what, const engine::PointerEventData& e) {
    heard.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    last = e;
  }
  // The fixture's Down, Move and Up use one fixed finger id, so tests with two fingers pass their
  // own ids here. Each call steps one frame, which delivers the event before the next is queued.
  void Touch(engine::InputEvent::Kind kind, int id, glm::vec2 at) {
    t.Input().Queue(engine::InputEvent::Touch(kind, id, at));
    t.Step();
  }

  PointerEventListener* listener = nullptr;
  std::vector<std::string> heard;
  // A copy of the latest event, kept because the text in the list leaves out the position.
  engine::PointerEventData last;
};

using K = engine::InputEvent::Kind;

TEST_F(PointerEventListenerTest, AnElementWithoutAnImageTakesThePressDragAndReleaseOfItsPointer) {
  ASSERT_NE(listener->GetComponent<engine::Graphic>(), nullptr);
  EXPECT_TRUE(listener->GetComponent<engine::Graphic>()->raycastTarget);
  Stroke(Pointer::Mouse, {200, 200}, {260, 200}, 2);
  // Only the least number of events is fixed: one press, at least one drag and one release. The
  // mouse's left button appears as pointer -1.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "down -1");
  EXPECT_EQ(heard[1], "drag -1");
  EXPECT_EQ(heard.back(), "up -1");
  EXPECT_EQ(listener->pointerId(), PointerEventListener::NULL_POINTER_ID);
}

TEST_F(PointerEventListenerTest, ASecondFingerDraggingOverTheElementIsNotItsPointer) {
  Touch(K::TouchDown, 1, {200, 200});
  Touch(K::TouchDown, 2, {600, 900});  // pressed elsewhere, dragged across the element
  Touch(K::TouchMove, 2, {210, 210});
  Touch(K::TouchMove, 2, {190, 190});
  Touch(K::TouchUp, 2, {190, 190});
  // These direct calls reach the listener whatever finger 2 pressed, so only its own comparison of
  // pointer ids can reject them. Had the release been accepted, finger 1 would have lost its hold
  // and its drag and release below would be missing.
  listener->OnDrag(engine::PointerEventData{.pointerId = 2, .position = {200, 200}});  // and delivered to it
  listener->OnPointerUp(engine::PointerEventData{.pointerId = 2});
  EXPECT_EQ(heard, std::vector<std::string>{"down 1"});
  Touch(K::TouchMove, 1, {260, 200});
  Touch(K::TouchUp, 1, {260, 200});
  EXPECT_EQ(heard, (std::vector<std::string>{"down 1", "drag 1", "up 1"}));
}

TEST_F(PointerEventListenerTest, DisablingItDuringAPressReleasesThePressingFingerOnce) {
  Touch(K::TouchDown, 5, {150, 150});
  Touch(K::TouchDown, 6, {600, 900});
  Touch(K::TouchMove, 5, {170, 180});
  heard.clear();
  listener->SetEnabled(false);
  // No frame is stepped after the disabling, so the release must be raised within that call. It
  // carries finger 5's latest position, (170, 180), not its press at (150, 150) or finger 6's
  // (600, 900).
  EXPECT_EQ(heard, std::vector<std::string>{"up 5"});
  EXPECT_EQ(last.position, glm::vec2(170, 180));
  EXPECT_EQ(listener->pointerId(), PointerEventListener::NULL_POINTER_ID);

  Touch(K::TouchUp, 5, {170, 180});  // the real release changes nothing
  listener->SetEnabled(true);
  listener->SetEnabled(false);  // holding nothing: raises nothing
  EXPECT_EQ(heard, std::vector<std::string>{"up 5"});
}

TEST_F(PointerEventListenerTest, ADisabledListenerIgnoresAPress) {
  listener->SetEnabled(false);
  // Called directly, so the refusal must come from the listener itself and not from the event
  // system passing it over.
  listener->OnPointerDown(engine::PointerEventData{.pointerId = 3});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(listener->pointerId(), PointerEventListener::NULL_POINTER_ID);
}

}  // namespace
}  // namespace input_test
