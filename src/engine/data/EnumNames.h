#pragma once
// Enum names for data files: specialise EnumNames<E> beside the enum with
//   static constexpr std::array<std::pair<E, std::string_view>, N> entries{{{E::A, "A"}, ...}};
// and fields of that enum read and write its names (FieldCodec.h).

#include <array>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

}  // namespace engine
