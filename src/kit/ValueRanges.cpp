/*
 * Draws a new number on every call, so two reads can differ.
 */
#include "kit/ValueRanges.h"

#include "engine/base/Random.h"

namespace nalo {

int IntRange::Value() const { return engine::Random::Range(min, max); }

}  // namespace nalo
