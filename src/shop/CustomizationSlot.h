#pragma once
// The slot check the material and texture items share: a slot outside the renderer's
// materials is refused with a log line rather than written.

#include <string_view>

namespace engine {
class Renderer;
}

namespace nalo {

// True when `index` names one of the renderer's `slotCount` material slots; otherwise logs
// which item and slot were refused.
[[nodiscard]] bool IsMaterialSlotInRange(std::string_view itemID, int index, int slotCount);

}  // namespace nalo
