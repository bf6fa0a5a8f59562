/*
 * Adds autoRefresh to the fields the component base already describes.
 */
#include "track/GeneratorBase.h"

#include "engine/data/Describe.h"

namespace nalo {

void GeneratorBase::Describe(engine::FieldTable& f) {
  engine::Component::Describe(f);
  f.Add("autoRefresh", &GeneratorBase::autoRefresh);
}

}  // namespace nalo
