/*
 * Feeds SDL events to SdlInput and checks the engine events that come out. The helpers fill in
 * SDL_Event values by hand, so apart from the last test, which goes through SDL's own queue and an
 * InputSystem, nothing here needs SDL to be running. SDL counts y down from the top and the engine
 * counts it up from the bottom, so a row y becomes height - 1 - y. SdlInput keeps the window size
 * and the fingers that are down between events, which makes the order of events matter in the
 * resize and finger tests.
 */
#include "engine/input/backend/SdlInput.h"

#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::InputEvent;
using engine::InputFrame;
using engine::Key;
using engine::SdlInput;
using Kind = InputEvent::Kind;

// The sides differ, so a width used in place of a height would show up in the expected positions.
constexpr int Width = 720;
constexpr int Height = 1280;

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default of 0
// stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike mouse events, SDL gives finger positions as fractions of the window, from 0 to 1. Finger
// numbers are told apart per touch device, hence the device parameter.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// Uses a new frame for each event, so the result holds that event's output alone. An empty result
// means the event was dropped.
std::vector<InputEvent> Translate(SdlInput& sdl, const SDL_Event& event) {
  InputFrame frame;
  sdl.Translate(event, frame);
  return {frame.events().begin(), frame.events().end()};
}

// The defaults are compared as well: a case that names no position or key expects (0, 0) and
// Key::Unknown in the event.
struct Expected {
  Kind kind;
  glm::vec2 position{0.f};
  Key key = Key::Unknown;
};

struct TranslationCase {
  const char* what;
  SDL_Event event;
  std::vector<Expected> expected;
};
void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.what; }

class SdlTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(SdlTranslation, GivesTheEngineEvent) {
  SdlInput sdl(Width, Height);
  std::vector<InputEvent> got = Translate(sdl, GetParam().event);
  // Stops the test on a mismatch, since the loop indexes both lists by the size of one. For events
  // that must be dropped, this check is the whole test.
  ASSERT_EQ(got.size(), GetParam().expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, GetParam().expected[i].kind);
    EXPECT_EQ(got[i].position, GetParam().expected[i].position);
    EXPECT_EQ(got[i].key, GetParam().expected[i].key);
  }
}

// With a height of 1280, a mouse at row 200 gives y = 1279 - 200 = 1079. A finger at 1.0 lands on
// the last pixel, x = 719, and not one past it at 720.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlTranslation,
    ::testing::Values(
        TranslationCase{"left_press_top_left_is_high_y", MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
                        {{Kind::PointerDown, {0, Height - 1}}}},
        TranslationCase{"left_release_bottom_row_is_y_zero", MouseButton(SDL_MOUSEBUTTONUP, 30, Height - 1),
                        {{Kind::PointerUp, {30, 0}}}},
        TranslationCase{"motion", MouseMotion(100, 200), {{Kind::PointerMove, {100, Height - 1 - 200}}}},
        TranslationCase{"right_button_is_not_the_pointer", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), {}},
        TranslationCase{"mouse_copy_of_a_touch_is_dropped",
                        MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
        TranslationCase{"mouse_motion_copy_of_a_touch_is_dropped", MouseMotion(5, 5, SDL_TOUCH_MOUSEID), {}},
        TranslationCase{"finger_at_top_left", Finger(SDL_FINGERDOWN, 77, 0.f, 0.f), {{Kind::TouchDown, {0, Height - 1}}}},
        TranslationCase{"finger_at_bottom_right", Finger(SDL_FINGERDOWN, 77, 1.f, 1.f), {{Kind::TouchDown, {Width - 1, 0}}}},
        TranslationCase{"touch_copy_of_the_mouse_is_dropped", Finger(SDL_FINGERDOWN, 1, .5f, .5f, SDL_MOUSE_TOUCHID), {}},
        TranslationCase{"lift_of_an_unknown_finger", Finger(SDL_FINGERUP, 5, .5f, .5f), {}},
        TranslationCase{"letter", KeyEvent(SDL_KEYDOWN, SDLK_r), {{.kind = Kind::KeyDown, .key = Key::R}}},
        TranslationCase{"digit", KeyEvent(SDL_KEYUP, SDLK_7), {{.kind = Kind::KeyUp, .key = Key::Digit7}}},
        TranslationCase{"function_key", KeyEvent(SDL_KEYDOWN, SDLK_F11), {{.kind = Kind::KeyDown, .key = Key::F11}}},
        TranslationCase{"keypad_enter_is_return", KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER),
                        {{.kind = Kind::KeyDown, .key = Key::Return}}},
        TranslationCase{"arrow", KeyEvent(SDL_KEYDOWN, SDLK_LEFT), {{.kind = Kind::KeyDown, .key = Key::Left}}},
        TranslationCase{"key_repeat_is_dropped", KeyEvent(SDL_KEYDOWN, SDLK_a, 1), {}},
        TranslationCase{"key_the_engine_does_not_know", KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), {}},
        TranslationCase{"quit", SDL_Event{.type = SDL_QUIT}, {{Kind::Quit}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SdlInput, ResizingReportsTheSizeAndFlipsLaterPositionsWithTheNewHeight) {
  SdlInput sdl(Width, Height);
  std::vector<InputEvent> got = Translate(sdl, Resized(400, 300));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Kind::WindowResize);
  EXPECT_EQ(got[0].size, glm::ivec2(400, 300));
  EXPECT_EQ(sdl.windowSize(), glm::ivec2(400, 300));
  // Row 0 is now y = 300 - 1 = 299; the height given at construction would make it 1279.
  EXPECT_EQ(Translate(sdl, MouseMotion(10, 0))[0].position, glm::vec2(10, 299));
}

TEST(SdlInput, FingersGetSmallIdsThatAreReusedAfterTheyLift) {
  SdlInput sdl(Width, Height);
  // Returns -100 when the event gave nothing, a number that none of the expected ids uses.
  auto id = [&](const SDL_Event& e) {
    std::vector<InputEvent> got = Translate(sdl, e);
    return got.empty() ? -100 : got[0].touchId;
  };
  EXPECT_EQ(id(Finger(SDL_FINGERDOWN, 987654321, .1f, .1f)), 0);
  EXPECT_EQ(id(Finger(SDL_FINGERDOWN, 5, .2f, .2f)), 1);
  EXPECT_EQ(id(Finger(SDL_FINGERDOWN, 5, .2f, .2f, /*device=*/2)), 2) << "same finger number on another device";
  EXPECT_EQ(id(Finger(SDL_FINGERMOTION, 987654321, .3f, .3f)), 0);
  EXPECT_EQ(id(Finger(SDL_FINGERUP, 987654321, .3f, .3f)), 0);
  EXPECT_EQ(id(Finger(SDL_FINGERMOTION, 987654321, .3f, .3f)), -100) << "gone after it lifted";
  // Ids 1 and 2 are still down, so the new finger takes the freed 0 and not 3.
  EXPECT_EQ(id(Finger(SDL_FINGERDOWN, 42, .4f, .4f)), 0);
}

TEST(SdlInput, EventsPushedToSdlReachTheInputState) {
  // The last argument of 0 keeps a video driver that is already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Events left in the queue by something earlier in the process would otherwise be read by the
  // first poll.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  engine::InputSystem input;
  input.SetSource(std::make_unique<SdlInput>(Width, Height));
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0);
  SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 110, 10);
  SDL_Event key = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  input.Poll();

  const engine::InputState& s = input.state();
  EXPECT_TRUE(s.pointerDown());
  EXPECT_TRUE(s.pointerUp());
  EXPECT_EQ(s.pointerPosition(), glm::vec2(110, Height - 1 - 10));
  EXPECT_TRUE(s.KeyDown(Key::Escape));

  // No release was pushed for Escape, so the key stays held while the pointer's one-frame flags
  // clear.
  input.Poll();
  EXPECT_FALSE(s.pointerDown());
  EXPECT_TRUE(s.KeyHeld(Key::Escape));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
