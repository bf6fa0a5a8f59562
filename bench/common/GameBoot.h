#pragma once
// The game as the game benchmarks play it: the template on a test engine over the build's
// assets, at a phone's 720 x 1280, from a fresh data folder; and the catalogue's levels by kind.

#include "assembly/TemplateRoot.h"
#include "core/NaloTemplate.h"
#include "engine/base/Screen.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "support/TestEngine.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

// Boots `t` with the template; `beforeBoot` may add to the engine first. False (and a line
// naming the bench and the problem on stderr) when it does not boot.
inline bool BootGame(testing_support::TestEngine& t, const char* bench,
                     const std::function<void(engine::Engine&)>& beforeBoot = {}) {
  engine::Screen::SetSize(720, 1280);
  nalo::InstallTemplate(t.Engine());
  if (beforeBoot) beforeBoot(t.Engine());
  std::string error;
  if (t.Engine().Boot(error)) return true;
  std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
  return false;
}

// The IDs of the booted catalogue's levels whose names start with `prefix` ("level_" for the
// cannon levels), in catalogue order.
inline std::vector<std::string> CatalogueLevels(const std::string& prefix) {
  std::vector<std::string> ids;
  const nalo::GalleryModule* gallery = nalo::NaloTemplate::Gallery();
  for (int i = 0; gallery != nullptr && i < gallery->NumberOfLevels(); ++i) {
    if ((*gallery)[i]->ID.rfind(prefix, 0) == 0) ids.push_back((*gallery)[i]->ID);
  }
  return ids;
}

}  // namespace bench_support
