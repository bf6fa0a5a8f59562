#pragma once
// UIElementType: the names by which the system shows and hides interface pieces. The values are
// stored in data files (by name or number) and are not contiguous; keep them as they are.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace nalo {

enum class UIElementType : int32_t {
  TotalCoinsText = 0,
  Progressbar = 1,
  CalloutText = 18,
  FPSCounter = 20,
  TopRestartButton = 21,
  TopSkipLevelButton = 22,
  TopCurrentLevelText = 23,
  SwipeTutorial = 6,
  TapToDoStuffTutorial = 7,
  MainMenu = 8,
  ShopMenu = 9,
  GalleryMenu = 10,
  LevelFailedMenu = 11,
  LevelCompletedMenu = 12,
  BonusLevelRewardMenu = 19,
  NextUnlockPanel = 13,
  Dialog = 17,
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::UIElementType> {
  using T = nalo::UIElementType;
  static constexpr std::array<std::pair<T, std::string_view>, 17> entries{{
      {T::TotalCoinsText, "TotalCoinsText"},
      {T::Progressbar, "Progressbar"},
      {T::CalloutText, "CalloutText"},
      {T::FPSCounter, "FPSCounter"},
      {T::TopRestartButton, "TopRestartButton"},
      {T::TopSkipLevelButton, "TopSkipLevelButton"},
      {T::TopCurrentLevelText, "TopCurrentLevelText"},
      {T::SwipeTutorial, "SwipeTutorial"},
      {T::TapToDoStuffTutorial, "TapToDoStuffTutorial"},
      {T::MainMenu, "MainMenu"},
      {T::ShopMenu, "ShopMenu"},
      {T::GalleryMenu, "GalleryMenu"},
      {T::LevelFailedMenu, "LevelFailedMenu"},
      {T::LevelCompletedMenu, "LevelCompletedMenu"},
      {T::BonusLevelRewardMenu, "BonusLevelRewardMenu"},
      {T::NextUnlockPanel, "NextUnlockPanel"},
      {T::Dialog, "Dialog"},
  }};
};
