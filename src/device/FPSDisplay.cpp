#include "device/FPSDisplay.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace nalo {

const std::array<std::string, 100>& FPSDisplay::fpsLabels() {
  static const std::array<std::string, 100> labels = [] {
    std::array<std::string, 100> made;
    for (int i = 0; i < 100; ++i)
      made[static_cast<size_t>(i)] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    return made;
  }();
  return labels;
}

void FPSDisplay::OnCreate() {
  fpsText.Reset(GetComponent<engine::Label>());
  if (!fpsText)
    engine::Log::Warning("The FPSDisplay on '{}' has no Label beside it: nothing is shown.", gameObject().name());
}

void FPSDisplay::OnUpdate() {
  AddSample(engine::Time::unscaledDeltaTime());
  Show(AverageFPS());
}

void FPSDisplay::AddSample(float unscaledFrameSeconds) {
  // Converting a rate outside int's range (infinite for a zero frame time) to int is undefined.
  // 2^31 is exact as a float, unlike int's largest value.
  constexpr float kFirstRateBeyondInt = 2147483648.f;
  static_assert(kFirstRateBeyondInt == -static_cast<float>(std::numeric_limits<int>::min()));
  if (!(unscaledFrameSeconds > 0.f)) return;
  const float rate = 1.f / unscaledFrameSeconds;
  if (!(rate < kFirstRateBeyondInt)) return;
  fpsBuffer[static_cast<size_t>(fpsBufferIndex)] = static_cast<int>(rate);
  if (++fpsBufferIndex == kBufferSize) fpsBufferIndex = 0;
}

int FPSDisplay::AverageFPS() const {
  // In double: 60 rates near int's limit would overflow an int sum.
  double sum = 0;
  for (int sample : fpsBuffer) sum += sample;
  return static_cast<int>(sum / kBufferSize);
}

void FPSDisplay::Show(int average) {
  engine::Label* text = fpsText.Get();
  if (text == nullptr) return;
  text->SetText(fpsLabels()[static_cast<size_t>(std::clamp(average, 0, 99))]);
  for (auto band = fpsColors.rbegin(); band != fpsColors.rend(); ++band) {
    if (band->MinimumFPS <= average) {
      text->SetColor(band->Color);
      return;
    }
  }
}

}  // namespace nalo
