/*
 * Gets data files from disk into JSON and turns each failure into one message for people. A loader
 * reads the text first and then parses it, passing the same shownAs to both so that messages name
 * the file alike. Results are handed over only on success.
 */
#include "engine/data/JsonFile.h"

#include "engine/base/FileRead.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::string DisplayPath(const fs::path& file) {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (ec || !file.is_absolute()) return file.lexically_normal().string();
  // With /work as the working folder, /work/assets/a.json shows as assets/a.json, while
  // /other/b.json would start with ".." and is shown in full.
  const fs::path relative = file.lexically_normal().lexically_relative(here);
  if (relative.empty() || *relative.begin() == "..") return file.lexically_normal().string();
  return relative.string();
}

bool ReadTextFile(const fs::path& file, const std::string& shownAs, std::string& text, std::string& error) {
  FileRead read = ReadBoundedFile(file, kMaxDataFileBytes);
  switch (read.problem) {
    case FileProblem::None:
      text = std::move(read.bytes);
      return true;
    case FileProblem::Missing:
      error = shownAs + ": no such file";
      break;
    case FileProblem::Directory:
    case FileProblem::NotRegular:
      error = shownAs + ": not a file";
      break;
    case FileProblem::TooLarge:
      error = shownAs + ": larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
      break;
    case FileProblem::CannotOpen:
      error = shownAs + ": cannot be opened";
      break;
    case FileProblem::CannotRead:
      error = shownAs + ": cannot be read";
      break;
  }
  return false;
}

namespace {

// nlohmann reports the byte after which parsing stopped; people want a line and a column.
void LineAndColumn(std::string_view text, size_t byte, size_t& line, size_t& column) {
  const size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  // Searching from at - 1 keeps a newline that is itself the faulty byte on the line it ends. At 0
  // the subtraction would wrap around.
  const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1);
  column = lineStart == std::string_view::npos || at == 0 ? at + 1 : at - lineStart;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
std::string Reason(const std::string& what) {
  // Skips past the position in nlohmann's text, since ParseJson puts its own in front. Text
  // without ": " is returned whole.
  const size_t column = what.find("column ");
  const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& shownAs, Json& out, std::string& error) {
  try {
    // Parsing throws before the assignment, so out keeps its old value on failure.
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    size_t line = 0, column = 0;
    LineAndColumn(text, e.byte, line, column);
    error = shownAs + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": not valid JSON: " + Reason(e.what());
  } catch (const std::exception& e) {
    // Errors other than syntax carry no byte position, such as a number too large for a double, so
    // no line is given.
    error = shownAs + ": not valid JSON: " + e.what();
  }
  return false;
}

}  // namespace engine
