/*
 * Builds a level catalogue by copying the IDs in order and pairing each with the icon at its
 * position; icons beyond the last ID are ignored.
 */
#include "progression/GalleryConfiguration.h"

namespace nalo {

std::shared_ptr<GalleryConfiguration> GalleryConfiguration::CreateFrom(
    std::span<const std::string> levelIDs, std::span<const std::shared_ptr<engine::Texture>> levelIcons) {
  auto configuration = std::make_shared<GalleryConfiguration>();
  configuration->m_levels.reserve(levelIDs.size());
  for (size_t i = 0; i < levelIDs.size(); ++i) {
    configuration->m_levels.push_back(
        {.ID = levelIDs[i], .Icon = i < levelIcons.size() ? levelIcons[i] : nullptr, .Index = static_cast<int>(i)});
  }
  return configuration;
}

}  // namespace nalo
