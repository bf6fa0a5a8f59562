/*
 * Shows short world texts above the cannon and tints the shield briefly, drawing on a fixed pool.
 * Make copies the style and fills the pool; Show picks a slot and resets its age; Step advances
 * the active slots and the flash, and Place turns an age into position, size and opacity. An
 * inactive text object marks a free slot and a negative flashAge_ means no flash. Until Make has
 * run, Show and Flash find nothing to act on and return.
 */
#include "game/FeedbackPopups.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "game/CPIBallSpawn.h"
#include "game/ShieldController.h"

#include <algorithm>
#include <string>

namespace nalo {

namespace {

constexpr float kBallsAboveGain = 0.8f;  // units: "+5 BALLS" stands over its door's "+20"
// Units behind the cannon, towards the camera: a pop-up shown as the cannon enters a gate stays
// in front of the gate's top bar until it has risen clear of it.
constexpr float kTowardsCamera = 1.2f;
constexpr float kPopInShare = 0.15f;      // of a pop-up's life: it grows from 60% to full size

std::string TextOf(FeedbackPopups::Kind kind) {
  switch (kind) {
    case FeedbackPopups::Kind::Gain:
      return "+" + std::to_string(ShieldController::kShieldStep);
    case FeedbackPopups::Kind::Loss:
      return "-" + std::to_string(ShieldController::kShieldStep);
    case FeedbackPopups::Kind::Balls:
      return "+" + std::to_string(CPIBallSpawn::kBallsPerGate) + " BALLS";
  }
  return {};
}

}  // namespace

void FeedbackPopups::Style::Describe(engine::FieldTable& f) {
  f.Add("seconds", &Style::seconds)
      .Add("height", &Style::height)
      .Add("rise", &Style::rise)
      .Add("lineHeight", &Style::lineHeight)
      .Add("gainColor", &Style::gainColor)
      .Add("lossColor", &Style::lossColor)
      .Add("ballsColor", &Style::ballsColor)
      .Add("flashSeconds", &Style::flashSeconds);
}

void FeedbackPopups::Make(const Style& style, engine::Transform* cannon, engine::Renderer* shield) {
  style_ = style;
  // Place divides by this life, so it must stay above zero whatever the prefab stores.
  style_.seconds = std::max(style_.seconds, 0.05f);
  if (shield != nullptr) {
    shield_.Reset(shield);
    shieldColor_ = shield->material().color();
  }
  if (cannon == nullptr) return;
  for (int k = 0; k < kKinds; ++k) {
    // Kind values index popups_ directly, so they must run from 0 to kKinds - 1 without gaps.
    const auto kind = static_cast<Kind>(k);
    for (Popup& popup : popups_[static_cast<size_t>(k)]) {
      engine::GameObject& object = engine::World::Current().CreateObject("Feedback Popup " + TextOf(kind));
      object.transform().SetParent(cannon, false);
      auto* text = object.AddComponent<engine::WorldText>();
      text->text = TextOf(kind);
      text->color = ColorOf(kind);
      text->lineHeight = style_.lineHeight;
      text->bold = true;
      text->billboard = true;
      popup.text.Reset(text);
      object.SetActive(false);
    }
  }
}

engine::Color FeedbackPopups::ColorOf(Kind kind) const {
  switch (kind) {
    case Kind::Gain:
      return style_.gainColor;
    case Kind::Loss:
      return style_.lossColor;
    case Kind::Balls:
      return style_.ballsColor;
  }
  return engine::Color::White();
}

void FeedbackPopups::Show(Kind kind) {
  auto& ofKind = popups_[static_cast<size_t>(kind)];
  // A free one, else the one that has shown longest.
  Popup* chosen = &ofKind.front();
  for (Popup& popup : ofKind) {
    if (!popup.text) continue;
    if (!popup.text->gameObject().activeSelf()) {
      chosen = &popup;
      break;
    }
    if (popup.age > chosen->age) chosen = &popup;
  }
  // The front slot is the fallback even when its text is gone, so the choice is checked again
  // here.
  if (!chosen->text) return;
  chosen->age = 0.f;
  chosen->text->gameObject().SetActive(true);
  // Placed at age 0 at once, so a reused slot does not show its old height and faded colour until
  // the next Step.
  Place(kind, *chosen);
}

void FeedbackPopups::Flash(Kind kind) {
  engine::Renderer* shield = shield_.Get();
  if (shield == nullptr) return;
  // Read the resting colour only when no flash is running. In mid-flash the material holds a
  // blend, and storing that would leave the shield tinted for good.
  if (flashAge_ < 0.f) shieldColor_ = shield->material().color();
  flashColor_ = ColorOf(kind);
  flashColor_.a = shieldColor_.a;  // a see-through shield stays see-through
  flashAge_ = 0.f;
  shield->material().SetColor(flashColor_);
}

void FeedbackPopups::Step(float seconds) {
  for (int k = 0; k < kKinds; ++k) {
    for (Popup& popup : popups_[static_cast<size_t>(k)]) {
      if (!popup.text || !popup.text->gameObject().activeSelf()) continue;
      popup.age += seconds;
      if (popup.age >= style_.seconds) {
        popup.text->gameObject().SetActive(false);
        continue;
      }
      Place(static_cast<Kind>(k), popup);
    }
  }
  // The pop-ups are already stepped above, so leaving here skips only the flash.
  if (flashAge_ < 0.f) return;
  flashAge_ += seconds;
  engine::Renderer* shield = shield_.Get();
  if (shield == nullptr) {
    flashAge_ = -1.f;
    return;
  }
  // A flash time of 0 gives t = 1, which restores the shield's colour on the next Step and avoids
  // dividing by zero.
  const float t = style_.flashSeconds > 0.f ? std::min(1.f, flashAge_ / style_.flashSeconds) : 1.f;
  shield->material().SetColor(Lerp(flashColor_, shieldColor_, engine::Evaluate(engine::Ease::OutQuad, t)));
  if (t >= 1.f) flashAge_ = -1.f;
}

void FeedbackPopups::Place(Kind kind, Popup& popup) {
  // With a life of 0.8 s, an age of 0.4 s gives t = 0.5; OutQuad turns that into 0.75, so a rise
  // of 1.3 has already lifted the text by 0.975.
  const float t = std::min(1.f, popup.age / style_.seconds);
  const float lift = style_.rise * engine::Evaluate(engine::Ease::OutQuad, t);
  const float above = kind == Kind::Balls ? kBallsAboveGain : 0.f;
  engine::Transform& transform = popup.text->transform();
  transform.SetLocalPosition({0.f, style_.height + above + lift, -kTowardsCamera});
  // At t = 0.075, half of the pop-in share, the scale is 0.6 + 0.4 * 0.5 = 0.8.
  transform.SetLocalScale(glm::vec3(0.6f + 0.4f * std::min(1.f, t / kPopInShare)));
  engine::Color color = ColorOf(kind);
  // Opaque up to t = 0.5, then a linear fade: t = 0.75 gives 0.5 and t = 1 gives 0.
  color.a = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
  popup.text->color = color;
}

}  // namespace nalo
