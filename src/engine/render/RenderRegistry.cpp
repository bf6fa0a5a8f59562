/*
 * Holds the one registry of live drawables, built on first use.
 */
#include "engine/render/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::Live() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace engine
