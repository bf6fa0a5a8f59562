/*
 * Tests a material slot index against a slot count and logs a refusal, so a caller only has to
 * skip the entry on false; with 0 slots every index is refused.
 */
#include "shop/CustomizationSlot.h"

#include "engine/base/Log.h"

namespace nalo {

bool IsMaterialSlotInRange(std::string_view itemID, int index, int slotCount) {
  if (index >= 0 && index < slotCount) return true;
  engine::Log::Error("Customization item '{}': material slot {} is outside the renderer's {} slots; not applied",
                     itemID, index, slotCount);
  return false;
}

}  // namespace nalo
