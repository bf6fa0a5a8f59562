// libFuzzer target for the JSON input of `nalo save write`: malformed or misshapen JSON is
// refused with a sentence, and a file that was written must read back through `nalo save show`.

#include "app/SaveTool.h"
#include "support/FuzzSupport.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzzing::ScratchFolder() / "save.dat";
  std::filesystem::remove(file);
  std::istringstream in{std::string(fuzzing::Text(data, size))};
  std::ostringstream out, err;
  if (nalo::SaveWrite(file, in, err) != 0) {
    fuzzing::Require(!err.str().empty());
    return 0;
  }
  fuzzing::Require(nalo::SaveShow(file, out, err) == 0);
  return 0;
}
