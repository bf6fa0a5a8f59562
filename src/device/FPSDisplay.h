#pragma once
// FPSDisplay: a frame-rate counter on a text widget. Each frame it stores the rate of the frame
// (one over the unscaled frame time, as a whole number) in a ring of the last 60, shows their
// mean as "00".."99" and tints the text with the colour band the mean falls in. Slots not yet
// written count as 0, so the figure climbs during the first 60 frames.
//
// A frame with no measurable time (zero, or too short for its rate to be a whole number of
// frames per second that fits an int) has no rate to store; it is skipped instead of entering
// the ring as a wild value.
//
// Nothing is allocated per frame: the texts are the 100 prepared labels and the samples a fixed
// ring.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace nalo {

// A colour band of the counter: the colour shown from MinimumFPS frames per second up.
struct FPSColor {
  engine::Color Color;
  int32_t MinimumFPS = 0;

  static void Describe(engine::FieldTable& f) {
    f.Add("Color", &FPSColor::Color).Add("MinimumFPS", &FPSColor::MinimumFPS);
  }
};

class FPSDisplay : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "FPSDisplay";
  static void Describe(engine::FieldTable& f) { f.Add("fpsColors", &FPSDisplay::fpsColors); }

  static constexpr int kBufferSize = 60;

  // In increasing order of MinimumFPS; the highest band the mean reaches wins, and below every
  // band the text keeps its colour.
  std::vector<FPSColor> fpsColors;

  // The mean of the ring as shown before clamping to 0..99.
  [[nodiscard]] int AverageFPS() const;

 protected:
  // Finds the text widget on the same object.
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // Stores one frame's rate; a frame without a usable rate stores nothing.
  void AddSample(float unscaledFrameSeconds);
  void Show(int average);

  static const std::array<std::string, 100>& fpsLabels();

  engine::Ref<engine::Label> fpsText;
  std::array<int, kBufferSize> fpsBuffer{};
  int fpsBufferIndex = 0;
};

}  // namespace nalo
