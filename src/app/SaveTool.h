#pragma once
// `nalo save show FILE` and `nalo save write FILE`: the two progress files as JSON, for the
// people who help players with their saves.
//
// The JSON is one object: "kind" ("levels" for levels.dat, "shop" for configuration.dat),
// then every field of the record by its name, in declared order; lists are arrays, and a string
// the file holds as null is null, also inside a list (an empty string stays ""). `save write` takes the same object on its input (every field
// required, nothing else allowed) and replaces the file as the game does: atomically, keeping
// the file it replaces as FILE.bak (or as FILE.damaged-N when that one is damaged). `save show`
// reads any of them: the backup and the damaged copies are the same format.

#include <filesystem>
#include <iosfwd>

namespace nalo {

// Prints the record in `file` as one line of JSON on `out`. Returns 0, or 1 with a sentence on
// `err` when the file is missing, damaged or holds something other than a progress record.
int SaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Reads a JSON object of the shape SaveShow prints from `in` and writes its record to `file`.
// Returns 0, or 1 with a sentence on `err` when the JSON is malformed, has the wrong shape or
// the file cannot be written (an old file then stays as it was).
int SaveWrite(const std::filesystem::path& file, std::istream& in, std::ostream& err);

}  // namespace nalo
