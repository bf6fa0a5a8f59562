#include "input/InputManager.h"

#include "engine/data/Describe.h"
#include "input/IInputListener.h"
#include "input/SlideController.h"
#include "input/SwipeDetector.h"

#include <algorithm>

namespace nalo {

void InputManager::Describe(engine::FieldTable& f) { f.Add("InputType", &InputManager::InputType); }

// An entry whose object is gone never matches: a new listener may live at its old address.
void InputManager::Subscribe(IInputListener& listener) {
  const auto same = [&](const Entry& e) { return e.listener == &listener && IsCallable(e); };
  if (std::any_of(listeners_.begin(), listeners_.end(), same)) return;
  auto* object = dynamic_cast<engine::Object*>(&listener);
  listeners_.push_back(Entry{.listener = &listener, .owner = object, .ownedByObject = object != nullptr});
}

void InputManager::Unsubscribe(IInputListener& listener) {
  const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const Entry& e) { return e.listener == &listener && IsCallable(e); });
  if (it == listeners_.end()) return;
  if (notifying_ > 0) it->listener = nullptr;  // the walk skips it; erased when the walk ends
  else listeners_.erase(it);
}

void InputManager::NotifyListenersOfSwipe(SwipeData data) {
  Notify([&](IInputListener& listener) { listener.OnSwipe(data); });
}

void InputManager::NotifyListenersOfSlide(SlideData data) {
  Notify([&](IInputListener& listener) { listener.OnSlide(data); });
}

template <class Call>
void InputManager::Notify(Call&& call) {
  ++notifying_;
  const std::size_t count = listeners_.size();  // those subscribing now hear the next gesture
  for (std::size_t i = 0; i < count; ++i) {
    if (IsCallable(listeners_[i])) call(*listeners_[i].listener);
  }
  // Drops those unsubscribed during the walk and those whose object is gone.
  if (--notifying_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !IsCallable(e); });
}

bool InputManager::IsCallable(const Entry& entry) {
  return entry.listener != nullptr && (!entry.ownedByObject || entry.owner);
}

void InputManager::OnEnable() {
  if (InputType == nalo::InputType::Swipe) {
    handler_ = SwipeDetector::OnSwipe.Add([this](SwipeData data) { NotifyListenersOfSwipe(data); });
  } else {
    handler_ = SlideController::OnSlide.Add([this](SlideData data) { NotifyListenersOfSlide(data); });
  }
  subscribedType_ = InputType;
}

void InputManager::OnDisable() {
  if (subscribedType_ == nalo::InputType::Swipe) SwipeDetector::OnSwipe.Remove(handler_);
  else SlideController::OnSlide.Remove(handler_);
  handler_ = 0;
}

}  // namespace nalo
