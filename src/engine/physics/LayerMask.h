#pragma once
// LayerMask: a set of the 32 object layers (GameObject::layer), one bit per layer. Raycasts and
// other queries take one to say which layers they may hit.
//
// In files a mask is either the bit pattern as a number (9 = layers 0 and 3) or the list of its
// layers ([0, 3]); it is written back as the number.

#include "engine/data/FieldCodec.h"

#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;

  [[nodiscard]] static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  [[nodiscard]] static constexpr LayerMask None() { return {0u}; }
  // Layers outside 0..31 are left out.
  [[nodiscard]] static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask{0u};
    for (int layer : layers) {
      if (layer >= 0 && layer < 32) mask.value |= 1u << layer;
    }
    return mask;
  }

  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }

  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

template <>
struct FieldCodec<LayerMask> {
  static bool Read(const Json& v, LayerMask& out, ReadContext& c);
  static Json Write(const LayerMask& v) { return v.value; }
  static void Copy(const LayerMask& s, LayerMask& d, const RefRemap&) { d = s; }
};

}  // namespace engine
