/*
 * Turns level text into a key-ordered JSON document and back. Read loads the file's text and hands
 * it to Parse, which admits only an object with an "objects" array; Write passes what Text returns
 * to an atomic file write. Text walks the top-level keys in their stored order and uses OneLine
 * for the values, so one changed entry changes one line of the file.
 */
#include "editor/LevelDocument.h"

#include "engine/storage/AtomicFile.h"

namespace nalo::editor {
namespace {

// Level files are small; this bounds what a mistaken path can make the editor read.
constexpr std::uintmax_t kMaxLevelBytes = 16u << 20;

// Recurses by hand because dump() without an indent puts no space after ':' or ','. For example
// {"a":[1,2]} comes out as {"a": [1, 2]}, and empty containers as {} and [].
void AppendOneLine(const Document& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ", ";
      first = false;
      out += Document(key).dump();
      out += ": ";
      AppendOneLine(item, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      AppendOneLine(value[i], out);
    }
    out += ']';
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string OneLine(const Document& value) {
  std::string out;
  AppendOneLine(value, out);
  return out;
}

// Each float widens to the JSON number's double, so 0.1f is written as 0.10000000149011612.
Document VectorDocument(const glm::vec3& v) { return Document::array({v.x, v.y, v.z}); }

std::optional<LevelDocument> LevelDocument::Read(const std::filesystem::path& file, std::string& error) {
  std::string readError;
  std::optional<std::string> text = engine::ReadRegularFile(file, kMaxLevelBytes, readError);
  if (!text) {
    error = readError;
    return std::nullopt;
  }
  return Parse(*text, file.string(), error);
}

std::optional<LevelDocument> LevelDocument::Parse(std::string_view text, const std::string& shownAs, std::string& error) {
  Document json;
  try {
    json = Document::parse(text);
  } catch (const Document::parse_error& e) {
    error = shownAs + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
  // The const objects() indexes this key without checking, so a document that lacks it must not
  // become a LevelDocument.
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    error = shownAs + ": a level is an object with an \"objects\" list";
    return std::nullopt;
  }
  return LevelDocument(std::move(json));
}

std::string LevelDocument::Text() const {
  std::string out = "{\n";
  bool firstKey = true;
  for (const auto& [key, value] : json_.items()) {
    if (!firstKey) out += ",\n";
    firstKey = false;
    out += "  " + Document(key).dump() + ": ";
    if (key == "objects") {
      out += "[\n";
      for (size_t i = 0; i < value.size(); ++i) {
        out += "    " + OneLine(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
      }
      out += "  ]";
    } else {
      out += OneLine(value);
    }
  }
  out += "\n}\n";
  return out;
}

bool LevelDocument::Write(const std::filesystem::path& file, std::string& error) const {
  return engine::WriteFileAtomically(file, Text(), error);
}

}  // namespace nalo::editor
