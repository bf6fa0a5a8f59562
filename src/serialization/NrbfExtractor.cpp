/*
 * Turns members of a parsed object graph into plain C++ values, checking kind, type and size on
 * the way. The typed reads locate their member through Find, follow references with Resolve, and
 * for lists go through List, which unwraps the list object down to its backing array. A failed
 * check writes a sentence into the caller's error string through Fail, and false or null travels
 * up to the caller. Calls on one instance share two things: the memory budget, which only shrinks,
 * and the place of the last member found, which makes reads in declared order cheap.
 */
#include "serialization/NrbfExtractor.h"

namespace nalo {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '\'').append(text).append(1, '\'');
  return quoted;
}

std::string_view SimpleName(std::string_view assembly) { return assembly.substr(0, assembly.find(',')); }

}  // namespace

// Both arguments are kept by reference, so they must outlive the extractor. The error is written
// on failure and not cleared on success.
NrbfExtractor::NrbfExtractor(const NrbfGraph& graph, std::string& error)
    : graph_(graph), error_(error) {}

// Returns false in every case, so that a bool method can report and fail in one return statement;
// methods returning pointers call it and then return nullptr.
template <class... Parts>
bool NrbfExtractor::Fail(uint32_t offset, const Parts&... what) {
  error_ = NrbfSentence(what..., ", at byte offset ", offset);
  return false;
}

// Compares before subtracting, as the unsigned budget would otherwise wrap round to a huge value.
// A refused amount leaves the budget as it was.
bool NrbfExtractor::Spend(uint64_t bytes, std::string_view member, uint32_t offset) {
  if (bytes <= budget_) {
    budget_ -= bytes;
    return true;
  }
  return Fail(offset, NrbfRecordTooLarge(member));
}

// Gives null both for a value that is no object reference and for an id the graph does not hold,
// so callers need one null check for the two.
const NrbfObject* NrbfExtractor::Resolve(const NrbfValue& value) const {
  return value.kind == NrbfValue::Kind::Object ? graph_.Find(value.objectId) : nullptr;
}

const NrbfObject* NrbfExtractor::RootClass(std::string_view className, std::string_view librarySimpleName) {
  const NrbfObject* root = graph_.Root();
  if (root == nullptr) {
    Fail(1, "the stream has no root object");
    return nullptr;
  }
  if (root->kind != NrbfObjectKind::Class) {
    Fail(root->offset, "the root object is not a class, so it is not a ", Quoted(className));
    return nullptr;
  }
  const NrbfClassInfo& info = graph_.ClassOf(*root);
  if (info.name != className) {
    Fail(root->offset, "the root object is a ", Quoted(info.name), ", not a ", Quoted(className));
    return nullptr;
  }
  // A system class record carries no library id, so the standard library's name is filled in here.
  std::string_view library = info.systemClass ? std::string_view("mscorlib") : graph_.LibraryName(info.libraryId);
  if (SimpleName(library) != librarySimpleName) {
    Fail(root->offset, "the root object's class comes from library ", Quoted(library), ", not from ",
         Quoted(librarySimpleName));
    return nullptr;
  }
  return root;
}

// The pointer returned is into the graph's own values. A failed search leaves the remembered place
// untouched.
const NrbfValue* NrbfExtractor::Find(const NrbfObject& object, std::string_view member) {
  // Records ask for their members in declared order, so each is looked for after the last.
  std::size_t from = &object == lastObject_ ? lastIndex_ + 1 : 0;
  // The start is only a hint, because MemberIndex wraps round: after index 2 the search tries 3
  // first, yet a member asked for twice or out of order is still found.
  std::size_t index = graph_.MemberIndex(object, member, from);
  if (index == NrbfGraph::kNoMember) {
    Fail(object.offset, "member ", Quoted(member), " is missing from class ", Quoted(graph_.ClassOf(object).name));
    return nullptr;
  }
  lastObject_ = &object;
  lastIndex_ = index;
  return &graph_.Values(object)[index];
}

// The type must match exactly: an Int64 member asked for as Int32 fails and is not narrowed. On a
// mismatch `value` is already set, so callers may use it only after true.
bool NrbfExtractor::Primitive(const NrbfObject& object, std::string_view member, NrbfPrimitiveType type,
                              const NrbfValue*& value) {
  value = Find(object, member);
  if (value == nullptr) return false;
  if (value->kind != NrbfValue::Kind::Primitive || value->primitive.type != type) {
    return Fail(value->offset, "member ", Quoted(member), " is not an ", NrbfPrimitiveTypeName(type));
  }
  return true;
}

bool NrbfExtractor::Int32(const NrbfObject& object, std::string_view member, int32_t& out) {
  const NrbfValue* value;
  if (!Primitive(object, member, NrbfPrimitiveType::Int32, value)) return false;
  out = value->primitive.AsInt32();
  return true;
}

bool NrbfExtractor::Int64(const NrbfObject& object, std::string_view member, int64_t& out) {
  const NrbfValue* value;
  if (!Primitive(object, member, NrbfPrimitiveType::Int64, value)) return false;
  out = value->primitive.AsInt64();
  return true;
}

bool NrbfExtractor::String(const NrbfObject& object, std::string_view member, std::optional<std::string>& out) {
  const NrbfValue* value = Find(object, member);
  if (value == nullptr) return false;
  if (value->kind == NrbfValue::Kind::Null) {
    out.reset();
    return true;
  }
  const NrbfObject* target = Resolve(*value);
  if (target == nullptr || target->kind != NrbfObjectKind::String) {
    return Fail(value->offset, "member ", Quoted(member), " is not a string");
  }
  // Charged on each read, before copying: two members that refer to the same 1000-byte string cost
  // 2000, since each gets its own copy.
  if (!Spend(target->text.size(), member, value->offset)) return false;
  out.emplace(target->text);
  return true;
}

// On success `items` may be null only when `size` is 0, a rule both list readers rely on. On
// failure the two outputs may or may not have been set.
const NrbfObject* NrbfExtractor::List(const NrbfObject& object, std::string_view member, std::string_view elementType,
                                      const NrbfObject*& items, int32_t& size) {
  const NrbfValue* value = Find(object, member);
  if (value == nullptr) return nullptr;
  const NrbfObject* list = Resolve(*value);
  // Matching on the element type only lets a list written by another runtime version read.
  constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
  // The order of the tests matters: each starts_with proves that the next substr begins within the
  // name, where it would otherwise throw. The closing comma makes the element type match whole, so
  // "System.Int32X," does not pass for "System.Int32".
  auto isList = [&](std::string_view name) {
    return name.starts_with(kList) && name.substr(kList.size()).starts_with(elementType) &&
           name.substr(kList.size() + elementType.size()).starts_with(",");
  };
  if (list == nullptr || list->kind != NrbfObjectKind::Class || !isList(graph_.ClassOf(*list).name)) {
    Fail(value->offset, "member ", Quoted(member), " is not a list of ", elementType);
    return nullptr;
  }
  // The formatter writes _items, _size, _version.
  const std::size_t itemsIndex = graph_.MemberIndex(*list, "_items", 0);
  // The last argument is where the search starts, so 1 finds _size at once in the usual order, and
  // wrapping finds it in another.
  const std::size_t sizeIndex = graph_.MemberIndex(*list, "_size", 1);
  const NrbfValue* itemsValue = itemsIndex == NrbfGraph::kNoMember ? nullptr : &graph_.Values(*list)[itemsIndex];
  const NrbfValue* sizeValue = sizeIndex == NrbfGraph::kNoMember ? nullptr : &graph_.Values(*list)[sizeIndex];
  if (sizeValue == nullptr || itemsValue == nullptr || sizeValue->kind != NrbfValue::Kind::Primitive ||
      sizeValue->primitive.type != NrbfPrimitiveType::Int32) {
    Fail(list->offset, "the list in member ", Quoted(member), " lacks an Int32 _size or an _items array");
    return nullptr;
  }
  size = sizeValue->primitive.AsInt32();
  items = Resolve(*itemsValue);
  // A null or unresolved _items counts as room for nothing, so a list of _size 0 still reads
  // without an array.
  int32_t capacity = items == nullptr ? 0 : items->length;
  // A primitive also resolves to null, so it is caught by its value kind here before it can pass
  // for a missing array. Which kind of array is acceptable is left to the callers.
  if (itemsValue->kind == NrbfValue::Kind::Primitive ||
      (items != nullptr && (items->kind == NrbfObjectKind::Class || items->kind == NrbfObjectKind::String))) {
    Fail(itemsValue->offset, "the _items of the list in member ", Quoted(member), " is not an array");
    return nullptr;
  }
  // The array may have spare room past the list's end: _size 3 with a length of 4 is fine, _size 5
  // is not.
  if (size < 0 || size > capacity) {
    Fail(sizeValue->offset, "the list in member ", Quoted(member), " has _size ", size, " but room for ", capacity,
         " elements");
    return nullptr;
  }
  return list;
}

// `out` is cleared once the list itself is accepted. A failure further on can leave it partly
// filled.
bool NrbfExtractor::StringList(const NrbfObject& object, std::string_view member, std::vector<std::string>& out,
                               const NrbfMemberNulls& nulls) {
  const NrbfObject* items = nullptr;
  int32_t size = 0;
  const NrbfObject* list = List(object, member, "System.String", items, size);
  if (list == nullptr) return false;
  out.clear();
  // Must come before any use of `items`, which may be null for an empty list.
  if (size == 0) return true;
  if (items->kind != NrbfObjectKind::StringArray && items->kind != NrbfObjectKind::ObjectArray) {
    return Fail(items->offset, "the list in member ", Quoted(member),
                " does not hold its strings in an array of objects");
  }
  // Charged before the resize, because a run of nulls lets a few stream bytes stand for a great
  // many elements. The product is taken in 64 bits so that it cannot overflow.
  if (!Spend(uint64_t(size) * sizeof(std::string), member, items->offset)) return false;
  // Null entries are not assigned below and keep the empty string made here.
  out.resize(static_cast<std::size_t>(size));
  int32_t nextEntry = 0;  // the elements skip the nulls
  for (const NrbfArrayElement& element : graph_.Elements(*items)) {
    // Elements from here on lie in the array's spare room. Stopping at the first one relies on the
    // elements coming in rising index order.
    if (element.index >= size) break;
    // Marks the gap before this element. With size 5 and elements at 1 and 3, this marks 0 and
    // then 2, and the loop after the elements marks 4.
    for (; nextEntry < element.index; ++nextEntry) nulls.Mark(nextEntry);
    nextEntry = element.index + 1;
    const NrbfObject* target = Resolve(element.value);
    if (target == nullptr || target->kind != NrbfObjectKind::String) {
      return Fail(element.value.offset, "element ", element.index, " of the list in member ", Quoted(member),
                  " is not a string");
    }
    if (!Spend(target->text.size(), member, element.value.offset)) return false;
    out[static_cast<std::size_t>(element.index)].assign(target->text);
  }
  // Nulls at the end have no element after them to reveal the gap; an array of nothing but nulls
  // is marked wholly here.
  for (; nextEntry < size; ++nextEntry) nulls.Mark(nextEntry);
  return true;
}

bool NrbfExtractor::Int32List(const NrbfObject& object, std::string_view member, std::vector<int32_t>& out) {
  const NrbfObject* items = nullptr;
  int32_t size = 0;
  const NrbfObject* list = List(object, member, "System.Int32", items, size);
  if (list == nullptr) return false;
  out.clear();
  if (size == 0) return true;
  if (items->kind != NrbfObjectKind::PrimitiveArray || items->elementType != NrbfPrimitiveType::Int32) {
    return Fail(items->offset, "the list in member ", Quoted(member), " does not hold its values in an Int32 array");
  }
  // The array's bytes are in the stream, so this is no more than the stream justifies.
  out.resize(static_cast<std::size_t>(size));
  const auto* raw = reinterpret_cast<const unsigned char*>(items->raw.data());
  // Puts each value together from little-endian bytes, whatever the host's byte order or the
  // data's alignment: 2C 01 00 00 gives 300. List has already made sure that `size` is within the
  // array's length.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char* p = raw + 4 * i;
    out[i] = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  }
  return true;
}

}  // namespace nalo
