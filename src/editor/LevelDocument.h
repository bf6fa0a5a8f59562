#pragma once
// LevelDocument: a level scene file as the editor holds it, the JSON itself with its keys in
// the file's order. The editor edits this document, never the live scene: the scene is built
// from it (the same loader `nalo play` uses), and saving writes it back, so that a level read
// and saved without edits keeps every value it had.
//
// The written layout is the shipped levels' own: the "objects" list with one object per line.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nalo::editor {

using Document = nlohmann::ordered_json;
using Pointer = Document::json_pointer;

class LevelDocument {
 public:
  // Null with `error` naming the file and the problem when it cannot be read or is not a scene
  // (not JSON, not an object, no "objects" list).
  static std::optional<LevelDocument> Read(const std::filesystem::path& file, std::string& error);
  static std::optional<LevelDocument> Parse(std::string_view text, const std::string& shownAs, std::string& error);

  [[nodiscard]] Document& json() { return json_; }
  [[nodiscard]] const Document& json() const { return json_; }
  [[nodiscard]] Document& objects() { return json_["objects"]; }
  [[nodiscard]] const Document& objects() const { return json_["objects"]; }

  // The file's text: each top-level key on a line of its own, each entry of "objects" too.
  [[nodiscard]] std::string Text() const;
  // Writes Text() atomically (a temporary file, synced, renamed over the old one); false with
  // `error` set, the old file untouched.
  bool Write(const std::filesystem::path& file, std::string& error) const;

 private:
  explicit LevelDocument(Document json) : json_(std::move(json)) {}
  Document json_;
};

// One line of JSON with a space after each ':' and ',', as the level files are written.
[[nodiscard]] std::string OneLine(const Document& value);

// A position, rotation or scale as the level files hold it: [x, y, z].
[[nodiscard]] Document VectorDocument(const glm::vec3& v);

}  // namespace nalo::editor
