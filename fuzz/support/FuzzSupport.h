#pragma once
// What the fuzz targets share: a scratch folder for readers that take a file path, a copy of
// the project's assets that fuzzed files sit beside (so that they can name real prefabs,
// assets and meshes), and a headless engine with every type of the system registered.

#include "engine/runtime/Engine.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace fuzzing {

// Aborts, so that libFuzzer keeps the input, when a reader breaks its own promise.
void Require(bool condition);

[[nodiscard]] inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One folder per process under the system's temporary directory, removed at exit.
[[nodiscard]] const std::filesystem::path& ScratchFolder();

// Writes `bytes` to `relative` in the scratch folder (creating its folders) and returns the path.
std::filesystem::path WriteScratchFile(const std::filesystem::path& relative, std::string_view bytes);

// The project's assets, copied once into the scratch folder: fuzzed files are written in there.
[[nodiscard]] const std::filesystem::path& AssetsCopy();

// A headless engine over AssetsCopy() with a manual clock, a data folder of its own and the
// system's types, as the game registers them. Only exceptions reach the console: the readers'
// refusals are what fuzzing produces all the time.
[[nodiscard]] std::unique_ptr<engine::Engine> MakeHeadlessEngine();

}  // namespace fuzzing
