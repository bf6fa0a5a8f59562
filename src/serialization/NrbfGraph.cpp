/*
 * Answers look-ups in a stored object graph: objects by id, a class's values and member positions,
 * an array's elements, library names. Objects hold a start and a count into arrays they share, so
 * the spans and pointers handed out are views into Storage and last no longer than it does.
 */
#include "serialization/NrbfGraph.h"

#include <algorithm>

namespace nalo {

// Default-initialised (new without braces), so that the arena's buffer is not zeroed first.
NrbfGraph::NrbfGraph() : s_(new Storage) {}
NrbfGraph::~NrbfGraph() = default;
NrbfGraph::NrbfGraph(NrbfGraph&&) noexcept = default;
NrbfGraph& NrbfGraph::operator=(NrbfGraph&&) noexcept = default;

const NrbfObject* NrbfGraph::Find(int32_t id) const {
  const Storage& s = *s_;
  if (!s.dense.empty()) {
    // Subtracted in 64 bits, so that ids at the ends of the int32 range cannot overflow.
    int64_t key = int64_t(id) - s.denseBase;
    if (key < 0 || key >= static_cast<int64_t>(s.dense.size())) return nullptr;
    // Slots hold the position plus one, with 0 for an unused id: a 5 means objects[4]. The sorted
    // index below holds the plain position.
    uint32_t position = s.dense[static_cast<std::size_t>(key)];
    return position == 0 ? nullptr : &s.objects[position - 1];
  }
  auto it = std::lower_bound(s.index.begin(), s.index.end(), id,
                             [](const std::pair<int32_t, uint32_t>& entry, int32_t key) { return entry.first < key; });
  if (it == s.index.end() || it->first != id) return nullptr;
  return &s.objects[it->second];
}

std::span<const NrbfValue> NrbfGraph::Values(const NrbfObject& object) const {
  if (object.kind != NrbfObjectKind::Class) return {};
  return std::span(s_->values).subspan(object.first, object.count);
}

std::span<const NrbfArrayElement> NrbfGraph::Elements(const NrbfObject& object) const {
  if (object.kind != NrbfObjectKind::StringArray && object.kind != NrbfObjectKind::ObjectArray) return {};
  return std::span(s_->elements).subspan(object.first, object.count);
}

std::size_t NrbfGraph::MemberIndex(const NrbfObject& object, std::string_view name, std::size_t from) const {
  if (object.kind != NrbfObjectKind::Class) return kNoMember;
  std::span<const NrbfMemberInfo> members = Members(s_->classes[object.classInfo]);
  const std::size_t count = std::min<std::size_t>(members.size(), object.count);
  if (from >= count) from = 0;
  // Tries each member once, wrapping at the end: with 4 members and from 2 the order is 2, 3, 0,
  // 1.
  for (std::size_t n = 0, i = from; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
    if (members[i].name == name) return i;
  }
  return kNoMember;
}

std::string_view NrbfGraph::LibraryName(int32_t libraryId) const {
  for (const auto& [id, name] : s_->libraries) {
    if (id == libraryId) return name;
  }
  return {};
}

}  // namespace nalo
