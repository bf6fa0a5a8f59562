#pragma once
// TakeScreenshot: the settings of the screenshot shortcut, the key and the folder in the data
// folder where pictures go. Capturing itself belongs to the renderer's offscreen read-back; this
// component only keeps where and by which key.

#include "engine/data/Describe.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nalo {

class TakeScreenshot : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "TakeScreenshot";
  static void Describe(engine::FieldTable& f) { f.Add("actionKey", &TakeScreenshot::actionKey); }

  engine::Key actionKey = engine::Key::S;

  // The data folder joined with "Screenshots".
  [[nodiscard]] std::filesystem::path storageFolderPath() const;

 private:
  std::string storageFolderName = "Screenshots";
};

}  // namespace nalo
