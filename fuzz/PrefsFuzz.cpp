// libFuzzer target for the stored preferences (prefs.json in the data folder). A file that is
// not such an object is ignored with one error line; a file that was accepted, once written
// again by the store, must read back without complaint.

#include "engine/base/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetConsoleLevel(engine::LogLevel::Exception), true);
  (void)quiet;
  const std::filesystem::path file = fuzzing::WriteScratchFile("prefs/prefs.json", fuzzing::Text(data, size));
  engine::LogCapture log;
  engine::PreferenceStore store(file);
  if (log.Count(engine::LogLevel::Error) != 0) return 0;
  store.SetString("fuzz", "written");
  fuzzing::Require(store.Save());
  engine::PreferenceStore reread(file);
  fuzzing::Require(log.Count(engine::LogLevel::Error) == 0 && reread.GetString("fuzz") == "written");
  return 0;
}
