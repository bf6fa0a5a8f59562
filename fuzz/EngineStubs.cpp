// Stand-ins for the engine functions that the records' load and save steps call, so that the
// fuzz target builds from the codec and the records alone. The target never loads or saves.

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cstdlib>

namespace engine {

void Log::Write(LogLevel, std::string_view) {}

const std::filesystem::path& Application::PersistentDataPath() {
  static const std::filesystem::path path = ".";
  return path;
}

bool WriteFileAtomically(const std::filesystem::path&, std::string_view, std::string&) { std::abort(); }

std::optional<std::string> ReadWholeFile(const std::filesystem::path&, std::string&) { std::abort(); }

}  // namespace engine
