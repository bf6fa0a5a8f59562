/*
 * Reads a mask from either of its two file forms. A number is range-checked and cut to 32 bits, a
 * list is gathered layer by layer, and anything else fails with a message.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <string>

namespace engine {

bool FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, ReadContext& c) {
  if (v.is_number_integer()) {
    // -1 and other negative numbers are the same 32 bits written as a signed number.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= 0xFFFFFFFFull
                                             : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= 0xFFFFFFFFll;
    if (!fits) return c.Fail("a layer mask is a 32-bit number");
    // Widening to 64 bits and keeping the low 32 turns -1 into 0xFFFFFFFF, all layers.
    out.value = static_cast<uint32_t>(v.is_number_unsigned() ? v.get<uint64_t>() : static_cast<uint64_t>(v.get<int64_t>()));
    return true;
  }
  if (v.is_array()) {
    // Gathered in a local, so a bad entry leaves out untouched. [0, 3] gives 1 | 8 = 9, repeats
    // change nothing, and an empty list gives no layers.
    LayerMask mask = LayerMask::None();
    for (size_t i = 0; i < v.size(); ++i) {
      auto step = c.Enter(i);
      if (!v[i].is_number_integer() || v[i].get<int64_t>() < 0 || v[i].get<int64_t>() > 31) {
        return c.Fail("expected a layer number 0..31, found " + (v[i].is_number_integer() ? v[i].dump() : JsonKind(v[i])));
      }
      mask.value |= 1u << v[i].get<int>();
    }
    out = mask;
    return true;
  }
  return c.Fail("expected a layer mask (a number or a list of layers), found " + JsonKind(v));
}

}  // namespace engine
