#pragma once
// How one field value is read from JSON, written to JSON and copied. FieldCodec<V> is
// specialised per value type; references and assets live in RefCodec.h.
//
// JSON forms: numbers, booleans, strings; enums by name (or number); vectors and colours as
// arrays ([x, y, z], [r, g, b, a]) and colours also as "#RRGGBB" / "#RRGGBBAA"; rotations as
// Euler angles in degrees [x, y, z] or a quaternion {"x","y","z","w"}; lists as arrays.

#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/scene/FieldTable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class GameObject;
class Object;

// Where a read is (file and JSON path), what it can resolve, and what went wrong.
class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}
  virtual ~ReadContext() = default;

  // An object of the file being read, by its "id"; null when there is none.
  virtual GameObject* FindObject(std::string_view id);
  // The root object of a prefab file (path relative to the assets folder); null with `error` set.
  virtual GameObject* LoadPrefab(std::string_view path, std::string& error);
  // An asset file (path relative to the assets folder); null with `error` set.
  virtual std::shared_ptr<Asset> LoadAsset(std::string_view path, std::string& error);

  // Records "file: json.path: message" and returns false, so that codecs can `return Fail(...)`.
  bool Fail(std::string_view message);
  [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] std::string Where() const;

  // Scopes one step of the JSON path while it is alive.
  class Step {
   public:
    Step(ReadContext& context, std::string piece) : context_(context) { context_.path_.push_back(std::move(piece)); }
    ~Step() { context_.path_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& context_;
  };
  [[nodiscard]] Step Enter(std::string_view key) { return Step(*this, "." + std::string(key)); }
  [[nodiscard]] Step Enter(size_t index) { return Step(*this, "[" + std::to_string(index) + "]"); }

  // Loaders build every object first and read values afterwards: they keep the path of each
  // place they will come back to, and resume there while the returned scope is alive.
  [[nodiscard]] const std::vector<std::string>& pathPieces() const { return path_; }
  class Resume {
   public:
    Resume(ReadContext& context, std::vector<std::string> pieces) : context_(context), saved_(std::move(pieces)) {
      context_.path_.swap(saved_);
    }
    ~Resume() { context_.path_.swap(saved_); }
    Resume(const Resume&) = delete;
    Resume& operator=(const Resume&) = delete;

   private:
    ReadContext& context_;
    std::vector<std::string> saved_;
  };
  [[nodiscard]] Resume ResumeAt(std::vector<std::string> pieces) { return Resume(*this, std::move(pieces)); }

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
};

[[nodiscard]] std::string JsonKind(const Json& value);

// Reads every member of a JSON object into the owner. Unknown names and bad values are reported
// to the context and skipped; the rest is read.
void ReadFields(const FieldTable& table, const Json& object, void* owner, ReadContext& context);
[[nodiscard]] Json WriteFields(const FieldTable& table, const void* owner);

template <class V>
struct FieldCodec;  // no codec for this value type: add a specialisation

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& v, bool& out, ReadContext& c) {
    if (!v.is_boolean()) return c.Fail("expected true or false, found " + JsonKind(v));
    out = v.get<bool>();
    return true;
  }
  static Json Write(bool v) { return v; }
  static void Copy(bool s, bool& d, const RefRemap&) { d = s; }
};

template <class V>
  requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
  static bool Read(const Json& v, V& out, ReadContext& c) {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) return c.Fail("integer out of range");
        out = static_cast<V>(u);
        return true;
      }
      auto i = v.get<int64_t>();
      if constexpr (std::is_signed_v<V>) {
        if (i < std::numeric_limits<V>::min() || i > std::numeric_limits<V>::max()) return c.Fail("integer out of range");
      } else {
        if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<V>::max()) return c.Fail("integer out of range");
      }
      out = static_cast<V>(i);
      return true;
    }
    return c.Fail("expected an integer, found " + JsonKind(v));
  }
  static Json Write(V v) { return v; }
  static void Copy(V s, V& d, const RefRemap&) { d = s; }
};

// A JSON number as a float; false when it is outside the float range (the cast would be undefined).
bool NumberToFloat(const Json& v, float& out);

template <class V>
  requires std::is_floating_point_v<V>
struct FieldCodec<V> {
  static bool Read(const Json& v, V& out, ReadContext& c) {
    if (!v.is_number()) return c.Fail("expected a number, found " + JsonKind(v));
    if constexpr (std::is_same_v<V, float>) {
      float value = 0;
      if (!NumberToFloat(v, value)) return c.Fail("number out of range");
      out = value;
    } else {
      out = v.get<V>();
    }
    return true;
  }
  static Json Write(V v) { return v; }
  static void Copy(V s, V& d, const RefRemap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& v, std::string& out, ReadContext& c) {
    if (v.is_null()) {
      out.clear();
      return true;
    }
    if (!v.is_string()) return c.Fail("expected a string, found " + JsonKind(v));
    out = v.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
  static void Copy(const std::string& s, std::string& d, const RefRemap&) { d = s; }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  using Underlying = std::underlying_type_t<E>;
  static bool Read(const Json& v, E& out, ReadContext& c) {
    if constexpr (NamedEnum<E>) {
      if (v.is_string()) {
        for (const auto& [value, name] : EnumNames<E>::entries) {
          if (name == v.get_ref<const std::string&>()) {
            out = value;
            return true;
          }
        }
        std::string known;
        for (const auto& entry : EnumNames<E>::entries) known += (known.empty() ? "" : ", ") + std::string(entry.second);
        return c.Fail("unknown value \"" + v.get<std::string>() + "\" (one of " + known + ")");
      }
    }
    Underlying raw{};
    if (!FieldCodec<Underlying>::Read(v, raw, c)) return false;
    if constexpr (NamedEnum<E>) {
      // A number must still be one of the named values: anything else is not a value of E.
      bool known = false;
      for (const auto& entry : EnumNames<E>::entries) known = known || static_cast<Underlying>(entry.first) == raw;
      if (!known) return c.Fail("no value of this list is numbered " + std::to_string(raw));
    }
    out = static_cast<E>(raw);
    return true;
  }
  static Json Write(E v) {
    if constexpr (NamedEnum<E>) {
      for (const auto& [value, name] : EnumNames<E>::entries) {
        if (value == v) return std::string(name);
      }
    }
    return static_cast<Underlying>(v);
  }
  static void Copy(E s, E& d, const RefRemap&) { d = s; }
};

// Fixed-size float arrays: vectors and colours share the reading.
bool ReadFloats(const Json& v, float* out, size_t count, ReadContext& c);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(const Json& v, V& out, ReadContext& c) {
    V parsed;
    if (!ReadFloats(v, &parsed[0], N, c)) return false;
    out = parsed;
    return true;
  }
  static Json Write(const V& v) {
    Json array = Json::array();
    for (glm::length_t i = 0; i < N; ++i) array.push_back(v[i]);
    return array;
  }
  static void Copy(const V& s, V& d, const RefRemap&) { d = s; }
};

template <>
struct FieldCodec<glm::quat> {
  static bool Read(const Json& v, glm::quat& out, ReadContext& c);
  static Json Write(const glm::quat& v);  // as Euler angles in degrees
  static void Copy(const glm::quat& s, glm::quat& d, const RefRemap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(const Json& v, Color& out, ReadContext& c);
  static Json Write(const Color& v);
  static void Copy(const Color& s, Color& d, const RefRemap&) { d = s; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool Read(const Json& v, std::vector<V>& out, ReadContext& c) {
    if (!v.is_array()) return c.Fail("expected a list, found " + JsonKind(v));
    std::vector<V> parsed;
    parsed.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      auto step = c.Enter(i);
      V item{};
      // A bad entry is reported and left at its default, so that indexes keep their meaning.
      FieldCodec<V>::Read(v[i], item, c);
      parsed.push_back(std::move(item));
    }
    out = std::move(parsed);
    return true;
  }
  static Json Write(const std::vector<V>& v) {
    Json array = Json::array();
    for (const V& item : v) array.push_back(FieldCodec<V>::Write(item));
    return array;
  }
  static void Copy(const std::vector<V>& s, std::vector<V>& d, const RefRemap& remap) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(s[i], d[i], remap);
  }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static bool Read(const Json& v, std::array<V, N>& out, ReadContext& c) {
    if (!v.is_array() || v.size() != N) return c.Fail("expected a list of " + std::to_string(N) + ", found " + JsonKind(v));
    for (size_t i = 0; i < N; ++i) {
      auto step = c.Enter(i);
      FieldCodec<V>::Read(v[i], out[i], c);
    }
    return true;
  }
  static Json Write(const std::array<V, N>& v) {
    Json array = Json::array();
    for (const V& item : v) array.push_back(FieldCodec<V>::Write(item));
    return array;
  }
  static void Copy(const std::array<V, N>& s, std::array<V, N>& d, const RefRemap& remap) {
    for (size_t i = 0; i < N; ++i) FieldCodec<V>::Copy(s[i], d[i], remap);
  }
};

}  // namespace engine
