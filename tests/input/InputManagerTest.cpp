/*
 * Tests how input managers pass slide and swipe gestures on to their subscribed listeners. Each
 * test first adds the detectors whose gestures it needs, and simulated mouse strokes then set them
 * off. Each InputManager forwards the kind it was set to, and the Notes listeners append to one
 * shared list, so one comparison checks who was called, how often and in what order. The last two
 * tests use a scene component as the listener and read the engine's log instead.
 */
#include "InputFixture.h"

#include "engine/scene/GameObject.h"
#include "input/BasicSwipeDetector.h"
#include "input/IInputListener.h"
#include "input/InputManager.h"
#include "input/InputTest.h"
#include "input/SlideInputManager.h"

#include <string>
#include <vector>

namespace input_test {
namespace {

using nalo::InputManager;
using nalo::InputType;

// A listener that is no scene object, noting what it heard.
struct Notes : nalo::IInputListener {
  std::string name;
  // Points to the fixture's list, which a test's listeners share, so the order of the entries is
  // the order of the calls, across managers too. The list must outlive the listener.
  std::vector<std::string>* heard;
  Notes(std::string n, std::vector<std::string>& h) : name(std::move(n)), heard(&h) {}
  void OnSwipe(nalo::SwipeData) override { heard->push_back(name + " swipe"); }
  void OnSlide(nalo::SlideData) override { heard->push_back(name + " slide"); }
};

class InputManagerTest : public InputTest {
 protected:
  // Adding the component to an inactive object keeps it from being enabled while its type is still
  // the default. The returned reference is good only as long as the manager's object lives.
  InputManager& Manager(InputType type, const char* name = "manager") {
    engine::GameObject& object = t.World().CreateObject(name);
    object.SetActive(false);  // enabled once its type is set, as a scene file would
    auto& manager = *object.AddComponent<InputManager>();
    manager.InputType = type;
    object.SetActive(true);
    return manager;
  }
  // One pixel is enough for a slide but too short for a swipe.
  void Slide() { Stroke(Pointer::Mouse, {100, 100}, {100, 101}, 1); }  // two held frames: two slides
  void Swipe() { Stroke(Pointer::Mouse, {100, 100}, {300, 100}, 1); }

  std::vector<std::string> heard;
};

TEST_F(InputManagerTest, EachManagerForwardsOnlyItsKindOfGestureToItsListenersInOrder) {
  Add<nalo::SlideInputManager>();
  Add<nalo::BasicSwipeDetector>();
  InputManager& slides = Manager(InputType::Slide, "slides");
  InputManager& otherSlides = Manager(InputType::Slide, "other slides");
  InputManager& swipes = Manager(InputType::Swipe, "swipes");
  Notes a("a", heard), b("b", heard), c("c", heard), d("d", heard);
  slides.Subscribe(b);
  slides.Subscribe(a);
  slides.Subscribe(b);  // once only
  otherSlides.Subscribe(c);
  swipes.Subscribe(d);

  Slide();
  // In each held frame b comes before a because it subscribed first; its repeated subscription
  // neither moves it nor adds a call. Then c hears the same slide through the second manager. Two
  // held frames give 2 x 3 = 6 entries, and d, on the swipe manager, hears none of them.
  EXPECT_EQ(heard, (std::vector<std::string>{"b slide", "a slide", "c slide", "b slide", "a slide", "c slide"}));
  heard.clear();
  Swipe();  // its two held frames are slides too
  EXPECT_EQ(heard, (std::vector<std::string>{"b slide", "a slide", "c slide", "b slide", "a slide", "c slide",
                                             "d swipe"}));
}

TEST_F(InputManagerTest, UnsubscribingAndDisablingStopTheCallsAndMissingListenersAreNoFault) {
  Add<nalo::BasicSwipeDetector>();
  InputManager& manager = Manager(InputType::Swipe);
  Notes a("a", heard), b("b", heard);
  manager.Unsubscribe(a);                  // never subscribed
  manager.NotifyListenersOfSwipe({});      // nobody yet
  manager.Subscribe(a);
  manager.Subscribe(b);
  manager.Unsubscribe(a);
  Swipe();
  EXPECT_EQ(heard, std::vector<std::string>{"b swipe"});

  // The list is not cleared here: one entry is left from the swipe above, the swipe made while
  // disabled must add none, and the one after re-enabling adds the second. Nobody subscribes b
  // again, so its subscription has to survive the disabling.
  manager.SetEnabled(false);
  Swipe();
  manager.SetEnabled(true);
  Swipe();
  EXPECT_EQ(heard, (std::vector<std::string>{"b swipe", "b swipe"}));
}

// Unsubscribes another listener, and subscribes a third, from inside its handler.
struct Meddler : Notes {
  using Notes::Notes;
  InputManager* manager = nullptr;
  nalo::IInputListener* drop = nullptr;
  nalo::IInputListener* join = nullptr;
  // Edits the manager's list while the manager is still going through it, so manager, drop and
  // join must be set before the first swipe. The edits repeat on each swipe: from the second on
  // they remove an absent listener and add a present one, and both must change nothing.
  void OnSwipe(nalo::SwipeData data) override {
    Notes::OnSwipe(data);
    manager->Unsubscribe(*drop);
    manager->Subscribe(*join);
  }
};

TEST_F(InputManagerTest, ChangesFromInsideAHandlerTakeEffectWithoutSkippingOrRepeatingAnyone) {
  Add<nalo::BasicSwipeDetector>();
  InputManager& manager = Manager(InputType::Swipe);
  Meddler first("first", heard);
  Notes dropped("dropped", heard), last("last", heard), joined("joined", heard);
  first.manager = &manager;
  first.drop = &dropped;
  first.join = &joined;
  manager.Subscribe(first);
  manager.Subscribe(dropped);
  manager.Subscribe(last);
  Swipe();
  // The round starts with first, dropped, last. Since first removes dropped before its turn,
  // dropped hears nothing, while last must still be called exactly once. The newcomer joined waits
  // for the next swipe.
  EXPECT_EQ(heard, (std::vector<std::string>{"first swipe", "last swipe"}));
  heard.clear();
  Swipe();
  EXPECT_EQ(heard, (std::vector<std::string>{"first swipe", "last swipe", "joined swipe"}));
}

// The scene as a designer writes it: a slide manager, an input manager and a listener that
// subscribes to it while enabled, and logs what it hears.
constexpr const char* kListenerScene = R"({"objects": [
  {"name": "input", "components": [{"type": "SlideInputManager"}, {"type": "BasicSwipeDetector"}]},
  {"id": "slides", "components": [{"type": "InputManager", "fields": {"InputType": "Slide"}}]},
  {"id": "swipes", "components": [{"type": "InputManager", "fields": {"InputType": "Swipe"}}]},
  {"name": "checker", "components": [{"type": "InputTest", "fields": {"InputManager": {"ref": "slides"}}}]},
  {"name": "swipe checker", "components": [{"type": "InputTest", "fields": {"InputManager": {"ref": "swipes"}}}]}]})";

TEST_F(InputManagerTest, AListenerLogsItsGesturesWhileEnabledAndIsSubscribedOnceHoweverOftenEnabled) {
  ASSERT_NE(t.LoadSceneJson(kListenerScene), nullptr);
  t.Step();
  // This is the scene component, not the fixture class InputTest of this namespace, so the nalo
  // qualifier is needed.
  nalo::InputTest* checker = Named<nalo::InputTest>("checker");
  ASSERT_NE(checker, nullptr);
  checker->SetEnabled(true);  // already enabled: no second subscription
  // Switching off and on must end with one subscription; a leftover one would log each slide twice
  // and turn the counts of 1 below into 2.
  checker->gameObject().SetActive(false);
  checker->gameObject().SetActive(true);

  Stroke(Pointer::Mouse, {100, 100}, {100, 50}, 1);
  // Matches whole lines over the entire log, which is not cleared between strokes. The second
  // stroke therefore goes up, so that its lines cannot be mistaken for those of the first.
  const auto count = [&](std::string_view line) {
    int n = 0;
    for (const engine::LogLine& l : t.Log().lines()) n += l.text == line ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("Slide detected: (0.00, 0.00)"), 1);
  EXPECT_EQ(count("Slide detected: (0.00, -50.00)"), 1);
  EXPECT_EQ(count("Swipe detected: Down"), 1);

  checker->gameObject().SetActive(false);
  Stroke(Pointer::Mouse, {100, 100}, {100, 150}, 1);
  EXPECT_EQ(count("Slide detected: (0.00, 50.00)"), 0);
  // The swipe checker is still active, so its line proves that the stroke got through and that the
  // slide is absent only because its listener is off.
  EXPECT_EQ(count("Swipe detected: Up"), 1);
}

TEST_F(InputManagerTest, ADestroyedListenerIsNeverCalled) {
  Add<nalo::SlideInputManager>();
  InputManager& manager = Manager(InputType::Slide);
  auto& listener = Add<nalo::InputTest>("listener");
  manager.Subscribe(listener);
  listener.InputManager = nullptr;  // it will not unsubscribe itself
  t.World().Destroy(listener.gameObject());
  t.Step();
  Slide();
  EXPECT_FALSE(t.Log().Contains("Slide detected"));
}

}  // namespace
}  // namespace input_test
