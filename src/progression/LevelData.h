#pragma once
// LevelData: one level described as an asset of its own (an ID and an icon), for tools that
// keep levels apart from the catalogue. The progression reads the catalogue only.

#include "engine/data/Describe.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace nalo {

class LevelData : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "LevelData";
  static void Describe(engine::FieldTable& f) { f.Add("m_ID", &LevelData::m_ID).Add("m_Icon", &LevelData::m_Icon); }

  [[nodiscard]] const std::string& ID() const { return m_ID; }
  [[nodiscard]] const std::shared_ptr<engine::Texture>& Icon() const { return m_Icon; }

 private:
  std::string m_ID;
  std::shared_ptr<engine::Texture> m_Icon;
};

}  // namespace nalo
