#pragma once
// InputTest: checks a scene's input set-up by its log lines; it writes slides and swipes as
// MonoInputListener does.

#include "input/MonoInputListener.h"

#include <string_view>

namespace nalo {

class InputTest : public MonoInputListener {
 public:
  static constexpr std::string_view TypeName = "InputTest";

  void OnSlide(SlideData data) override { MonoInputListener::OnSlide(data); }
};

}  // namespace nalo
