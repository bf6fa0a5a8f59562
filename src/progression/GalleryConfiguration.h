#pragma once
// GalleryConfiguration: the catalogue of levels, in play order. Each level is named by an ID
// that is also the name of its scene. Levels are grouped into stages of CheckpointsPerLevel
// levels; with HasBonusLevels the catalogue is laid out in whole stages whose last level is the
// bonus level.
//
//   {"type": "GalleryConfiguration", "fields": {"CheckpointsPerLevel": 5, "HasBonusLevels": false,
//     "m_levels": [{"ID": "Level 1", "Icon": "sprites/Level1.png"}, {"ID": "Level 2"}]}}

#include "engine/data/Describe.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

class GalleryConfiguration : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "GalleryConfiguration";
  static void Describe(engine::FieldTable& f) {
    f.Add("m_levels", &GalleryConfiguration::m_levels)
        .Add("CheckpointsPerLevel", &GalleryConfiguration::CheckpointsPerLevel)
        .Add("HasBonusLevels", &GalleryConfiguration::HasBonusLevels);
  }

  struct LevelHolder {
    std::string ID;                        // unique; the name of the level's scene
    std::shared_ptr<engine::Texture> Icon;  // the level's picture in the gallery
    int Index = 0;                         // position in the catalogue, set when the catalogue is taken into use

    static void Describe(engine::FieldTable& f) { f.Add("ID", &LevelHolder::ID).Add("Icon", &LevelHolder::Icon); }
  };

  // One level per ID, with the icon at the same position (none where the icons run out), and
  // Index set to the position. For tools that build catalogues.
  [[nodiscard]] static std::shared_ptr<GalleryConfiguration> CreateFrom(
      std::span<const std::string> levelIDs, std::span<const std::shared_ptr<engine::Texture>> levelIcons = {});

  [[nodiscard]] std::vector<LevelHolder>& Levels() { return m_levels; }
  [[nodiscard]] const std::vector<LevelHolder>& Levels() const { return m_levels; }

  // Levels in one stage; the progression treats values below 1 as 1 where it wraps.
  int CheckpointsPerLevel = 1;
  // The last level of each stage is a bonus level.
  bool HasBonusLevels = false;

 private:
  std::vector<LevelHolder> m_levels;
};

}  // namespace nalo
