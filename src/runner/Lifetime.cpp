/*
 * Starts a routine on the object's first run that waits `seconds` and then destroys the whole
 * object, not just this component.
 */
#include "runner/Lifetime.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"

namespace nalo {

void Lifetime::Describe(engine::FieldTable& f) { f.Add("seconds", &Lifetime::seconds); }

void Lifetime::OnStart() { StartRoutine(EndRoutine()); }

engine::StagedRoutine Lifetime::EndRoutine() {
  co_await engine::WaitSeconds(seconds);
  engine::World::Current().Destroy(gameObject());
}

}  // namespace nalo
