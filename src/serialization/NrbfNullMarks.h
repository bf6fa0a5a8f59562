#pragma once
// NrbfNullMarks: what a record's plain in-memory strings cannot tell about their stored form.
// A string-list entry that the file holds as null reads as "" and is marked; so is a member read
// as "" (NrbfStored::StringEmptyIsNull) whose file holds an empty string rather than null.
// Writing puts back the form a mark records while the value is still "", so a record read and
// written again keeps every value the file held, and game code keeps plain std::string fields.
//
// A record keeps its marks in a member `NrbfNullMarks storedNulls;` that its schema fills when it
// reads and consults when it writes. A mark names a member by its position in the record's table
// and a list entry by its index; a list the game changes keeps the marks of the entries it leaves
// empty in place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nalo {

class NrbfNullMarks {
 public:
  // The entry of a member that is not a list.
  static constexpr int32_t kWholeMember = -1;

  void Mark(std::size_t member, int32_t entry) {
    const uint64_t key = Key(member, entry);
    if (keys_.empty() || keys_.back() < key) {
      keys_.push_back(key);  // reading marks in rising order, which is the common case
      return;
    }
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at == keys_.end() || *at != key) keys_.insert(at, key);
  }
  [[nodiscard]] bool Marked(std::size_t member, int32_t entry) const {
    return !keys_.empty() && std::binary_search(keys_.begin(), keys_.end(), Key(member, entry));
  }
  [[nodiscard]] bool empty() const { return keys_.empty(); }
  void Clear() { keys_.clear(); }

  bool operator==(const NrbfNullMarks&) const = default;

 private:
  static uint64_t Key(std::size_t member, int32_t entry) {
    return uint64_t(member) << 32 | uint64_t(static_cast<uint32_t>(entry + 1));
  }
  std::vector<uint64_t> keys_;  // (member, entry + 1), rising
};

// One member's view of a record's marks, handed to its stored type: marks to read from when
// writing, marks to fill when reading; none for a record that keeps no marks.
class NrbfMemberNulls {
 public:
  NrbfMemberNulls(NrbfNullMarks* marks, std::size_t member) : read_(marks), write_(marks), member_(member) {}
  NrbfMemberNulls(const NrbfNullMarks* marks, std::size_t member) : read_(marks), member_(member) {}
  [[nodiscard]] bool Marked(int32_t entry) const { return read_ != nullptr && read_->Marked(member_, entry); }
  void Mark(int32_t entry) const {
    if (write_ != nullptr) write_->Mark(member_, entry);
  }

 private:
  const NrbfNullMarks* read_ = nullptr;
  NrbfNullMarks* write_ = nullptr;
  std::size_t member_;
};

}  // namespace nalo
