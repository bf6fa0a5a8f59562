#include "core/SystemTypes.h"

namespace nalo {

void RegisterSystemTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace nalo
