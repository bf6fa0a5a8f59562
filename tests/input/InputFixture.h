#pragma once
// A headless engine that records every global gesture, and the pointer gestures a finger or a
// mouse makes, each spread over frames as a player would.

#include "engine/base/Time.h"
#include "input/SlideController.h"
#include "input/SwipeDetector.h"
#include "input/TapDetector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace input_test {

// Which way a gesture is made: the mouse's left button or a finger.
enum class Pointer { Mouse, Finger };

inline const char* Name(Pointer p) { return p == Pointer::Mouse ? "mouse" : "finger"; }

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    slideToken_ = nalo::SlideController::OnSlide.Add([this](nalo::SlideData s) { slides.push_back(s); });
    swipeToken_ = nalo::SwipeDetector::OnSwipe.Add([this](nalo::SwipeData s) { swipes.push_back(s); });
    tapToken_ = nalo::TapDetector::OnTap.Add([this] { ++taps; });
  }
  ~InputTest() override {
    nalo::SlideController::OnSlide.Remove(slideToken_);
    nalo::SwipeDetector::OnSwipe.Remove(swipeToken_);
    nalo::TapDetector::OnTap.Remove(tapToken_);
    engine::Time::SetTimeScale(1.f);
  }

  template <class C>
  C& Add(const char* name = "input") {
    return *t.World().CreateObject(name).AddComponent<C>();
  }

  // The component C of the active scene's object of that name (inactive ones too), or null.
  template <class C>
  C* Named(std::string_view name) {
    std::vector<C*> all;
    t.World().activeScene().FindAll(all, true);
    for (C* c : all) {
      if (c->gameObject().name() == name) return c;
    }
    ADD_FAILURE() << "no " << C::TypeName << " on an object named " << name;
    return nullptr;
  }

  // Each call queues its event for the next frame, which it steps.
  void Down(Pointer p, glm::vec2 at, double seconds = testing_support::TestEngine::kFrameSeconds) {
    if (p == Pointer::Mouse) t.Input().PointerDown(at);
    else t.Input().TouchDown(kFinger, at);
    t.Step(1, seconds);
  }
  void Move(Pointer p, glm::vec2 to) {
    if (p == Pointer::Mouse) t.Input().PointerMove(to);
    else t.Input().TouchMove(kFinger, to);
    t.Step();
  }
  void Up(Pointer p, glm::vec2 at, double seconds = testing_support::TestEngine::kFrameSeconds) {
    if (p == Pointer::Mouse) t.Input().PointerUp(at);
    else t.Input().TouchUp(kFinger, at);
    t.Step(1, seconds);
  }
  // Press, move in `frames` equal steps, release where it ended.
  void Stroke(Pointer p, glm::vec2 from, glm::vec2 to, int frames = 4) {
    Down(p, from);
    for (int i = 1; i <= frames; ++i) Move(p, from + (to - from) * (static_cast<float>(i) / frames));
    Up(p, to);
  }

  static constexpr int kFinger = 4;

  testing_support::TestEngine t;
  std::vector<nalo::SlideData> slides;
  std::vector<nalo::SwipeData> swipes;
  int taps = 0;

 private:
  uint64_t slideToken_ = 0, swipeToken_ = 0, tapToken_ = 0;
};

}  // namespace input_test
