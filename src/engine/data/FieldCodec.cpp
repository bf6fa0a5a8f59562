/*
 * Moves values between JSON and C++ members, driven by a table of fields. Reading follows the
 * members of the JSON object, so a field that the JSON leaves out keeps its value; writing follows
 * the table, so every field in it appears. Problems do not stop a read: they collect in the
 * ReadContext, each with the JSON path that was open when it was found. The context's default
 * lookups find nothing, and a loader overrides those it can answer.
 */
#include "engine/data/FieldCodec.h"

#include "engine/data/Asset.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

// The owner must be the pointer that the table's fields expect (see OwnerCast). The step puts the
// key on the path for one round of the loop and takes it off again, also on continue. The result
// of Read can be dropped because codecs record their own failures in the context.
void ReadFields(const FieldTable& table, const Json& object, void* owner, ReadContext& context) {
  for (const auto& [key, value] : object.items()) {
    auto step = context.Enter(key);
    const Field* field = table.Find(key);
    if (field == nullptr) {
      context.Fail("unknown field");
      continue;
    }
    field->Read(value, owner, context);
  }
}

Json WriteFields(const FieldTable& table, const void* owner) {
  Json object = Json::object();
  for (const auto& field : table.fields()) object[field->name()] = field->Write(owner);
  return object;
}

GameObject* ReadContext::FindObject(std::string_view) { return nullptr; }

GameObject* ReadContext::LoadPrefab(std::string_view, std::string& error) {
  error = "prefab references are not available here";
  return nullptr;
}

std::shared_ptr<Asset> ReadContext::LoadAsset(std::string_view, std::string& error) {
  error = "asset references are not available here";
  return nullptr;
}

// Pieces carry their own punctuation: ".root", ".children", "[0]" in a.json give "a.json:
// root.children[0]". Only the dot right after "a.json: " is erased; a path that starts with an
// index has none.
std::string ReadContext::Where() const {
  std::string where = file_ + ": ";
  if (path_.empty()) return where + "(top)";
  for (const std::string& piece : path_) where += piece;
  if (where.size() > file_.size() + 2 && where[file_.size() + 2] == '.') where.erase(file_.size() + 2, 1);
  return where;
}

// Takes the path as it is now, so call it while the Step of the faulty value is still alive.
bool ReadContext::Fail(std::string_view message) {
  problems_.push_back(Where() + ": " + std::string(message));
  return false;
}

std::string JsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

bool ReadFloats(const Json& v, float* out, size_t count, ReadContext& c) {
  if (!v.is_array() || v.size() != count) {
    return c.Fail("expected a list of " + std::to_string(count) + " numbers, found " + JsonKind(v));
  }
  // Every entry is checked before the first one is stored, so a bad list leaves out untouched.
  float ignored = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return c.Fail("expected a list of numbers, entry " + std::to_string(i) + " is " + JsonKind(v[i]));
    if (!NumberToFloat(v[i], ignored)) return c.Fail("entry " + std::to_string(i) + " is out of range");
  }
  for (size_t i = 0; i < count; ++i) NumberToFloat(v[i], out[i]);
  return true;
}

// The value must already be known to be a number. The negated comparison also refuses NaN, which
// fails every comparison. 1e39 is refused, as a float ends near 3.4e38, while 1e-50 passes and
// becomes 0.
bool NumberToFloat(const Json& v, float& out) {
  const double value = v.get<double>();
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(value);
  return true;
}

bool FieldCodec<glm::quat>::Read(const Json& v, glm::quat& out, ReadContext& c) {
  if (v.is_array()) {
    glm::vec3 euler;
    if (!ReadFloats(v, &euler[0], 3, c)) return false;
    out = EulerToQuat(euler);
    return true;
  }
  if (v.is_object() && v.contains("x") && v.contains("y") && v.contains("z") && v.contains("w")) {
    // Checked up front because get<double> throws on a string, and a bad value should be reported
    // instead.
    for (const char* key : {"x", "y", "z", "w"}) {
      if (!v[key].is_number()) return c.Fail(std::string("quaternion member ") + key + " is not a number");
    }
    // In doubles: any JSON number squares without overflow there, and the result is normalised.
    const glm::dquat q(v["w"].get<double>(), v["x"].get<double>(), v["y"].get<double>(), v["z"].get<double>());
    const double length = glm::length(q);
    // A quaternion of no length names no rotation. Any other length is accepted and scaled to 1:
    // x, y, z = 0 with w = 2 becomes w = 1.
    if (!(length > 1e-6) || !std::isfinite(length)) return c.Fail("the quaternion has zero or unbounded length");
    out = glm::quat(glm::normalize(q));
    return true;
  }
  return c.Fail("expected Euler angles [x, y, z] in degrees or a quaternion {x, y, z, w}, found " + JsonKind(v));
}

// A rotation that was read as {x, y, z, w} is written back as three angles too.
Json FieldCodec<glm::quat>::Write(const glm::quat& v) {
  const glm::vec3 euler = QuatToEuler(v);
  return Json::array({euler.x, euler.y, euler.z});
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& c) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    const bool hexDigits = text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (text.empty() || text[0] != '#' || !hexDigits || (text.size() != 7 && text.size() != 9)) {
      return c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    }
    // Two hex digits make one channel: "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha
    // 1. The digits were checked above, so strtoul has nothing to reject.
    auto channel = [&](size_t at) { return static_cast<float>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)) / 255.f; };
    out = Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f);
    return true;
  }
  // Three entries mean an opaque colour. Any other value that is not a string goes on to the
  // four-entry read, which reports a wrong shape. Entries are not clamped to 0..1.
  if (v.is_array() && v.size() == 3) {
    float rgb[3];
    if (!ReadFloats(v, rgb, 3, c)) return false;
    out = Color(rgb[0], rgb[1], rgb[2], 1.f);
    return true;
  }
  float rgba[4];
  if (!ReadFloats(v, rgba, 4, c)) return false;
  out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
  return true;
}

Json FieldCodec<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
