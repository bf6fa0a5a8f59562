#pragma once
// Reading data files: the text of a file and its JSON, with messages that name the file and,
// for JSON that does not parse, the line and column.

#include "engine/data/FieldCodec.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Data files larger than this are refused before they are read (a scene is a few hundred KB).
inline constexpr std::uintmax_t kMaxDataFileBytes = 64u << 20;

// How a file is named in messages: relative to the working folder when it lies inside it
// ("assets/scenes/Level 1.scene.json"), else as given.
[[nodiscard]] std::string DisplayPath(const std::filesystem::path& file);

// False with `error` ("<shownAs>: <problem>") when the file is missing, unreadable or too large.
bool ReadTextFile(const std::filesystem::path& file, const std::string& shownAs, std::string& text,
                  std::string& error);

// False with `error` ("<shownAs>: line L, column C: not valid JSON: <why>") when `text` does
// not parse.
bool ParseJson(std::string_view text, const std::string& shownAs, Json& out, std::string& error);

}  // namespace engine
