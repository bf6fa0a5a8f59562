/*
 * Creates a uniquely named temporary folder and deletes it when the object goes away.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nalo-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the string afterwards holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
