/*
 * Decodes the bytes of one serialized stream into an NrbfGraph, or refuses it with a sentence
 * naming the problem and its byte offset. A single forward pass reads records by recursive
 * descent: an object record reads its values, and a value may hold a whole object record, or
 * library records ahead of it. Objects, class descriptions, values and elements are appended to
 * the graph's shared vectors and tied together by index. References are stored as bare ids during
 * the pass; once the end record is reached, a finishing step builds the id lookup and checks that
 * ids are unique and references resolve. The first failure stops everything, and no partial graph
 * is returned.
 */
#include "serialization/NrbfReader.h"

#include "serialization/NrbfLimits.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace nalo {
namespace {

// The ids of a stream's class descriptions and libraries: a few, searched in a short array
// that costs no allocation, moved into a hash map once a hostile stream makes them many.
template <class Value>
class IdTable {
 public:
  // A non-empty map_ means the entries have moved there, so small_ is consulted only while the map
  // is empty. The move leaves old copies behind in small_, which this order of tests keeps out of
  // sight.
  const Value* Find(int32_t id) const {
    if (!map_.empty()) {
      auto it = map_.find(id);
      return it == map_.end() ? nullptr : &it->second;
    }
    for (std::size_t i = 0; i < size_; ++i) {
      if (small_[i].first == id) return &small_[i].second;
    }
    return nullptr;
  }
  // False if the id is there already.
  bool Insert(int32_t id, Value value) {
    if (Find(id) != nullptr) return false;
    // The first eight distinct ids go into the array. The ninth finds it full, copies all eight
    // into the map and then adds itself, and from then on every insert goes to the map.
    if (map_.empty() && size_ < small_.size()) {
      small_[size_++] = {id, value};
      return true;
    }
    if (map_.empty()) map_.insert(small_.begin(), small_.end());
    map_.emplace(id, value);
    return true;
  }
  // Visits entries in insertion order while they are in the array, but in no particular order once
  // they are in the map, so callers must not depend on the order.
  template <class F>
  void ForEach(F f) const {
    if (!map_.empty()) {
      for (const auto& [id, value] : map_) f(id, value);
    } else {
      for (std::size_t i = 0; i < size_; ++i) f(small_[i].first, small_[i].second);
    }
  }

 private:
  // Only the first size_ entries mean anything; the rest are value-initialized pairs with id 0,
  // which is why searches stop at size_ instead of running over the whole array.
  std::array<std::pair<int32_t, Value>, 8> small_{};
  std::size_t size_ = 0;
  std::unordered_map<int32_t, Value> map_;
};

// True if all of `text` is ASCII, which names and IDs nearly always are; the full UTF-8 check
// only runs when this is false.
inline bool IsAscii(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  uint64_t word = 0;
  // Short text is checked byte by byte, because the eight-byte load at the end would start before
  // the text's beginning.
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) word |= p[i];
    return (word & 0x80) == 0;
  }
  uint64_t any = 0;
  // Stops with 1 to 8 bytes left so that the final load always has something to cover. For 20
  // bytes the loop takes bytes 0-7 and 8-15, and the final load takes bytes 12-19, reading 12-15
  // twice, which does no harm to an OR.
  for (; n > 8; n -= 8, p += 8) {
    std::memcpy(&word, p, 8);
    any |= word;
  }
  std::memcpy(&word, p + n - 8, 8);  // the last eight, overlapping the ones before
  return ((any | word) & kHighBits) == 0;
}

}  // namespace

// The parser works on indices, never on references into the graph's vectors: reading a value
// may add objects and class descriptions, which moves those vectors.
class NrbfParser {
 public:
  // The graph must still own its storage: store_ binds to it here and is used for the whole parse.
  NrbfParser(std::string_view bytes, NrbfGraph& graph, std::string& error)
      : bytes_(bytes), graph_(graph), store_(*graph.s_), error_(error) {}

  // Reads the whole stream, from header to end record, and then calls Finish. Meant for one call
  // per parser, since the position and the id tables are not reset.
  bool Run();

 private:
  // Where a value stands, which decides what ReadValueRecord accepts: a member takes no run of
  // nulls, and a string element takes nothing but strings, references and nulls.
  enum class Slot { Member, StringElement, ObjectElement };

  // Cannot wrap around, because pos_ moves forward only after a check that the bytes are there.
  // Code that advances pos_ must keep to that.
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
  // Bytes not yet promised to the values of enclosing objects that are still being read: each
  // such value takes at least one byte, so nothing may be allocated against those bytes.
  [[nodiscard]] std::size_t Available() const { return Remaining() > owed_ ? Remaining() - owed_ : 0; }

  // Returns false so that a caller can report and leave in one statement. The offset is passed in
  // rather than taken from pos_, because the faulty item usually starts before the point reading
  // has reached.
  template <class... Parts>
  bool Fail(std::size_t offset, const Parts&... what) {
    error_ = NrbfSentence(what..., ", at byte offset ", offset);
    return false;
  }
  // The failure paths stay out of line so that the reads on the way to them inline.
  [[gnu::noinline, gnu::cold]] bool EndsInside(std::string_view what) {
    return Fail(pos_, "the stream ends inside ", what);
  }
  bool Need(std::size_t count, std::string_view what) {
    if (Remaining() >= count) return true;
    return EndsInside(what);
  }
  bool ReadU8(uint8_t& out, std::string_view what) {
    if (!Need(1, what)) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  // Put together byte by byte, so neither the alignment of the data nor the byte order of the
  // machine matters. On failure neither `out` nor pos_ changes.
  bool ReadI32(int32_t& out, std::string_view what) {
    if (!Need(4, what)) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    out = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    pos_ += 4;
    return true;
  }

  bool ReadLengthPrefixedString(std::string_view& out, std::string_view what);
  bool ReadLongLength(uint32_t& length, std::string_view what);
  bool ReadLibrary();
  bool ReadObject(int depth, int32_t& id);
  bool ReadClass(std::size_t at, int depth, bool systemClass, bool typed);
  bool ReadClassWithId(std::size_t at, int depth);
  bool ReadClassValues(std::size_t at, int depth, int32_t id, uint32_t classIndex);
  bool ReadString(std::size_t at);
  bool ReadPrimitiveArray(std::size_t at);
  bool ReadElementArray(std::size_t at, int depth, NrbfObjectKind kind);
  bool ReadValueRecord(int depth, Slot slot, NrbfValue& value, int32_t& nullRun);
  bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& value);
  bool ReadChar(std::string_view& out);
  bool NewObject(NrbfObjectKind kind, int32_t id, std::size_t at, uint32_t& slot);
  bool Finish();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  // How many values of enclosing class objects are still to be read. ReadClassValues adds a
  // class's member count and takes one off as it turns to each value, so a complete object leaves
  // the total as it found it; after a failure it no longer matters.
  std::size_t owed_ = 0;
  NrbfGraph& graph_;
  NrbfGraph::Storage& store_;
  std::string& error_;
  IdTable<uint32_t> classById_;  // object id of a class record -> its description
  IdTable<std::string_view> libraries_;
};

// The size check comes first because offsets and positions are stored as 32-bit numbers throughout
// the graph; under the 64 MiB limit they all fit.
bool NrbfParser::Run() {
  store_.streamSize = bytes_.size();
  if (bytes_.size() > kNrbfMaxStreamBytes) return Fail(0, NrbfStreamTooLarge(bytes_.size()));
  if (bytes_.empty()) return Fail(0, "the stream is empty");
  if (bytes_[0] != static_cast<char>(NrbfRecordType::SerializedStreamHeader)) {
    return Fail(0, "the stream does not start with a serialization header (it starts with record kind ",
                static_cast<uint8_t>(bytes_[0]), ")");
  }
  // The header is 17 bytes: the kind byte and four Int32s. The root id therefore sits at offset 1,
  // which Finish relies on when it reports a missing root.
  ++pos_;
  int32_t rootId, headerId, major, minor;
  if (!ReadI32(rootId, "the serialization header") || !ReadI32(headerId, "the serialization header")) return false;
  std::size_t versionAt = pos_;
  if (!ReadI32(major, "the serialization header") || !ReadI32(minor, "the serialization header")) return false;
  if (major != 1 || minor != 0) {
    return Fail(versionAt, "the format version is ", major, ".", minor, ", not 1.0");
  }
  store_.rootId = rootId;
  // Enough for either progress record in one allocation each.
  store_.objects.reserve(16);
  store_.classes.reserve(4);
  store_.members.reserve(16);
  store_.values.reserve(16);
  store_.elements.reserve(16);

  // Top-level records follow one another until the end record. A library is handled here because
  // ReadObject does not accept one; anything else must be an object, and ReadObject names the kind
  // if it is not.
  for (;;) {
    if (Remaining() == 0) return Fail(pos_, "the stream ends before its message end record");
    auto type = static_cast<NrbfRecordType>(bytes_[pos_]);
    if (type == NrbfRecordType::MessageEnd) {
      ++pos_;
      break;
    }
    if (type == NrbfRecordType::BinaryLibrary) {
      if (!ReadLibrary()) return false;
      continue;
    }
    // The id is of no use here: a top-level object is already in the graph and is found through
    // references or as the root.
    int32_t id;
    if (!ReadObject(0, id)) return false;
  }
  // Nothing may follow the end record, so a stream with extra bytes is refused rather than read in
  // part.
  if (Remaining() == 1) return Fail(pos_, "1 byte follows the message end record");
  if (Remaining() > 1) return Fail(pos_, Remaining(), " bytes follow the message end record");
  return Finish();
}

// Lengths below 128 fit in one byte and are handled here; longer ones, and a stream that has run
// out, go to ReadLongLength. Errors point at the length prefix, not at the text. The result is a
// view into the stream, and an empty string is accepted.
bool NrbfParser::ReadLengthPrefixedString(std::string_view& out, std::string_view what) {
  const std::size_t at = pos_;
  uint32_t length;
  if (Remaining() > 0 && static_cast<uint8_t>(bytes_[pos_]) < 0x80) {
    length = static_cast<uint8_t>(bytes_[pos_++]);
  } else if (!ReadLongLength(length, what)) {
    return false;
  }
  if (length > Remaining()) {
    return Fail(at, what, " is ", length, " bytes long but only ", Remaining(), " bytes are left");
  }
  out = std::string_view(bytes_.data() + pos_, length);
  pos_ += length;
  if (!IsAscii(out) && !NrbfIsValidUtf8(out)) return Fail(at, what, " is not valid UTF-8");
  return true;
}

// As an example, the bytes AC 02 give 0x2C | 0x02 << 7 = 44 + 256 = 300.
bool NrbfParser::ReadLongLength(uint32_t& length, std::string_view what) {
  const std::size_t at = pos_;
  length = 0;
  // 7 bits per byte, low bits first, at most 5 bytes; the fifth may only carry 3 bits (31 in all).
  for (int i = 0;; ++i) {
    if (Remaining() == 0) return Fail(pos_, "the stream ends inside the length of ", what);
    auto b = static_cast<uint8_t>(bytes_[pos_++]);
    // A fifth byte with its continuation bit set is also above 0x07, so this test both keeps the
    // value within 31 bits and ends the loop by the fifth byte.
    if (i == 4 && b > 0x07) return Fail(at, "the length of ", what, " does not fit in 31 bits");
    length |= uint32_t(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) return true;
  }
}

// Both callers have only peeked at the kind byte, so it is skipped here, and `at` keeps its
// position for the error.
bool NrbfParser::ReadLibrary() {
  std::size_t at = pos_++;
  int32_t id;
  std::string_view name;
  if (!ReadI32(id, "a library record") || !ReadLengthPrefixedString(name, "a library name")) return false;
  if (!libraries_.Insert(id, name)) return Fail(at, "library id ", id, " is defined twice");
  return true;
}

// Called with pos_ on the kind byte and hands the record's own reader a position just after it,
// with `at` still pointing to the kind byte. `id` reports which object was read, so that an
// enclosing value can refer to it.
bool NrbfParser::ReadObject(int depth, int32_t& id) {
  std::size_t at = pos_;
  // Nested objects recurse through ReadValueRecord, which passes depth + 1, so this bound also
  // limits how deep the call stack goes. Top-level objects have depth 0.
  if (depth > NrbfReader::kMaxDepth) {
    return Fail(at, "objects are nested more than ", NrbfReader::kMaxDepth, " levels deep");
  }
  uint8_t type;
  if (!ReadU8(type, "an object")) return false;
  // Every object record starts with its id; if it is cut short, the record's reader says so.
  id = 0;
  if (Remaining() >= 4) {
    std::size_t idAt = pos_;
    (void)ReadI32(id, "an object");
    // The id was only peeked at; the record's reader reads it again as its first field.
    pos_ = idAt;
  }
  switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::ClassWithMembersAndTypes: return ReadClass(at, depth, false, true);
    case NrbfRecordType::SystemClassWithMembersAndTypes: return ReadClass(at, depth, true, true);
    case NrbfRecordType::ClassWithMembers: return ReadClass(at, depth, false, false);
    case NrbfRecordType::SystemClassWithMembers: return ReadClass(at, depth, true, false);
    case NrbfRecordType::ClassWithId: return ReadClassWithId(at, depth);
    case NrbfRecordType::BinaryObjectString: return ReadString(at);
    case NrbfRecordType::ArraySinglePrimitive: return ReadPrimitiveArray(at);
    case NrbfRecordType::ArraySingleString: return ReadElementArray(at, depth, NrbfObjectKind::StringArray);
    case NrbfRecordType::ArraySingleObject: return ReadElementArray(at, depth, NrbfObjectKind::ObjectArray);
    case NrbfRecordType::BinaryArray: return Fail(at, "general arrays (record kind 7, BinaryArray) are not supported");
    default: break;
  }
  // Two different failures: a number that is no record kind at all, and a known kind, such as the
  // end record, in a place where only an object may stand.
  std::string_view name = NrbfRecordTypeName(type);
  if (name == "unknown") return Fail(at, "unknown record kind ", type);
  return Fail(at, "record kind ", type, " (", name, ") stands where an object belongs");
}

// Reads a full class description, stores it for later records to share, and goes on to the
// object's own values. `typed` says whether member types are written; without them the members
// keep the default type Object, so each of their values is read as a record.
bool NrbfParser::ReadClass(std::size_t at, int depth, bool systemClass, bool typed) {
  int32_t id, count;
  NrbfClassInfo info;
  info.offset = static_cast<uint32_t>(at);
  info.systemClass = systemClass;
  if (!ReadI32(id, "a class record") || !ReadLengthPrefixedString(info.name, "a class name")) return false;
  std::size_t countAt = pos_;
  if (!ReadI32(count, "a class record")) return false;
  if (count < 0) return Fail(countAt, "class '", info.name, "' has ", count, " members");
  // Each member takes at least a name byte and a type or value byte.
  if (static_cast<uint64_t>(count) * 2 > Available()) {
    return Fail(countAt, "class '", info.name, "' has ", count, " members, more than the ", Remaining(),
                " bytes left can hold");
  }
  // Nothing nests inside a class description, so its members stay together at the end.
  auto& all = store_.members;
  info.firstMember = static_cast<uint32_t>(all.size());
  info.memberCount = static_cast<uint32_t>(count);
  all.resize(all.size() + static_cast<std::size_t>(count));
  std::span<NrbfMemberInfo> members = std::span(all).subspan(info.firstMember, info.memberCount);
  // The stream holds all the names, then all the type bytes, then the extra details of those types
  // that need them, hence three separate passes over the same members. The span stays valid
  // throughout because none of the passes adds members.
  for (NrbfMemberInfo& member : members) {
    if (!ReadLengthPrefixedString(member.name, "a member name")) return false;
  }
  if (typed) {
    for (NrbfMemberInfo& member : members) {
      std::size_t typeAt = pos_;
      uint8_t type;
      if (!ReadU8(type, "the member types")) return false;
      if (type > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
        return Fail(typeAt, "member '", member.name, "' has unknown type ", type);
      }
      member.type = static_cast<NrbfBinaryType>(type);
    }
    for (NrbfMemberInfo& member : members) {
      std::size_t infoAt = pos_;
      switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: {
          uint8_t primitive;
          if (!ReadU8(primitive, "the member types")) return false;
          if (!NrbfIsValuePrimitive(primitive)) {
            return Fail(infoAt, "member '", member.name, "' has primitive type ", primitive, ", which no value has");
          }
          member.primitive = static_cast<NrbfPrimitiveType>(primitive);
          break;
        }
        case NrbfBinaryType::SystemClass:
          if (!ReadLengthPrefixedString(member.className, "a member's class name")) return false;
          break;
        case NrbfBinaryType::Class:
          if (!ReadLengthPrefixedString(member.className, "a member's class name") ||
              !ReadI32(member.libraryId, "a member's library id")) {
            return false;
          }
          break;
        default: break;
      }
    }
  }
  // The class's own library must already have been read. The library of a member's declared type
  // is checked only in Finish, as its record may come later in the stream.
  if (!systemClass) {
    std::size_t libraryAt = pos_;
    if (!ReadI32(info.libraryId, "a class record")) return false;
    if (libraries_.Find(info.libraryId) == nullptr) {
      return Fail(libraryAt, "class '", info.name, "' names library id ", info.libraryId,
                  ", which no library record before it defines");
    }
  }
  auto classIndex = static_cast<uint32_t>(store_.classes.size());
  // The description is registered before the values are read, so an object nested in those values
  // can already take its members from this one, as the nodes of a linked list do.
  store_.classes.push_back(std::move(info));
  classById_.Insert(id, classIndex);  // a second class with this id fails later, as a duplicate
  return ReadClassValues(at, depth, id, classIndex);
}

// An object that repeats no description but names an earlier object whose record had one. Only
// records read by ReadClass are registered, so the id of another object of this kind is not
// accepted here.
bool NrbfParser::ReadClassWithId(std::size_t at, int depth) {
  int32_t id, metadataId;
  std::size_t metadataAt = pos_ + 4;
  if (!ReadI32(id, "a class record") || !ReadI32(metadataId, "a class record")) return false;
  const uint32_t* classIndex = classById_.Find(metadataId);
  if (classIndex == nullptr) {
    return Fail(metadataAt, "a class record takes its members from object id ", metadataId,
                ", which is not a class read before it");
  }
  return ReadClassValues(at, depth, id, *classIndex);
}

// Shared by both kinds of class record. The object is entered before its values, so an enclosing
// object always precedes the ones written inside it.
bool NrbfParser::ReadClassValues(std::size_t at, int depth, int32_t id, uint32_t classIndex) {
  uint32_t slot;
  if (!NewObject(NrbfObjectKind::Class, id, at, slot)) return false;
  const NrbfClassInfo& info = store_.classes[classIndex];
  // Copied out because `info` refers into store_.classes, which a nested class description may
  // reallocate during the loop.
  const uint32_t firstMember = info.firstMember;
  const std::size_t count = info.memberCount;
  // Each value takes at least one byte, so the resize below is bounded by bytes really present.
  // Available() leaves out what enclosing objects still need: with 10 bytes left and 4 values
  // owed, a nested class of 7 members is refused.
  if (count > Available()) {
    return Fail(pos_, "the ", count, " member values of class '", info.name, "' need more than the ", Remaining(),
                " bytes left");
  }
  // The values get their slots now; objects written inline in them take slots after these.
  const auto first = static_cast<uint32_t>(store_.values.size());
  store_.values.resize(first + count);
  NrbfObject& object = store_.objects[slot];
  object.classInfo = classIndex;
  object.first = first;
  object.count = static_cast<uint32_t>(count);
  owed_ += count;
  for (std::size_t i = 0; i < count; ++i) {
    // The value about to be read is no longer owed; its bytes are the ones being consumed. With
    // three members, an object nested in the first sees two values still owed.
    --owed_;
    // Looked up afresh each time round, since the previous value may have added class descriptions
    // and moved the members.
    const NrbfMemberInfo& member = store_.members[firstMember + i];
    if (member.type == NrbfBinaryType::Primitive) {
      // Reading a primitive adds nothing to the graph, so it may go straight into its slot.
      if (!ReadPrimitive(member.primitive, store_.values[first + i])) return false;
    } else {
      // Read into a local because an object nested in this value can grow store_.values, which
      // would leave a reference to the slot dangling. Indexing again afterwards finds the slot
      // wherever it is now.
      NrbfValue value;
      int32_t nullRun;
      if (!ReadValueRecord(depth, Slot::Member, value, nullRun)) return false;
      store_.values[first + i] = value;
    }
  }
  return true;
}

bool NrbfParser::ReadString(std::size_t at) {
  int32_t id;
  std::string_view text;
  if (!ReadI32(id, "a string record") || !ReadLengthPrefixedString(text, "a string")) return false;
  uint32_t slot;
  if (!NewObject(NrbfObjectKind::String, id, at, slot)) return false;
  store_.objects[slot].text = text;
  return true;
}

// The elements are not decoded into the graph: their extent is found, and `raw` keeps them as a
// view of the stream.
bool NrbfParser::ReadPrimitiveArray(std::size_t at) {
  int32_t id, length;
  uint8_t type;
  if (!ReadI32(id, "an array record")) return false;
  std::size_t lengthAt = pos_;
  if (!ReadI32(length, "an array record")) return false;
  if (length < 0) return Fail(lengthAt, "an array has ", length, " elements");
  std::size_t typeAt = pos_;
  if (!ReadU8(type, "an array record")) return false;
  if (!NrbfIsValuePrimitive(type)) {
    return Fail(typeAt, "an array has elements of primitive type ", type, ", which no value has");
  }
  auto elementType = static_cast<NrbfPrimitiveType>(type);
  int size = NrbfFixedPrimitiveSize(elementType);
  std::size_t start = pos_;
  // Variable-sized elements take at least one byte each.
  uint64_t least = static_cast<uint64_t>(length) * static_cast<uint64_t>(size > 0 ? size : 1);
  // The product is taken in 64 bits so that a large length cannot wrap. An array of 1000 Int32
  // values needs 4000 bytes, and the jump over them below relies on this check.
  if (least > Available()) {
    return Fail(lengthAt, "an array of ", length, " ", NrbfPrimitiveTypeName(elementType),
                " values needs more than the ", Remaining(), " bytes left");
  }
  if (size > 0) {
    pos_ += static_cast<std::size_t>(least);
  } else {
    // Variable-sized elements have to be read one by one to find where the array ends, which also
    // validates each of them; the values themselves are discarded.
    NrbfValue ignored;
    for (int32_t i = 0; i < length; ++i) {
      if (!ReadPrimitive(elementType, ignored)) return false;
    }
  }
  uint32_t slot;
  if (!NewObject(NrbfObjectKind::PrimitiveArray, id, at, slot)) return false;
  NrbfObject& array = store_.objects[slot];
  array.length = length;
  array.elementType = elementType;
  array.raw = bytes_.substr(start, pos_ - start);
  return true;
}

// No room is reserved for `length` elements, because a few bytes of null run can stand for a great
// many. Memory grows only with elements actually written, each of which takes at least a byte.
bool NrbfParser::ReadElementArray(std::size_t at, int depth, NrbfObjectKind kind) {
  int32_t id, length;
  if (!ReadI32(id, "an array record")) return false;
  std::size_t lengthAt = pos_;
  if (!ReadI32(length, "an array record")) return false;
  if (length < 0) return Fail(lengthAt, "an array has ", length, " elements");
  uint32_t slot;
  if (!NewObject(kind, id, at, slot)) return false;
  // A string array's elements hold nothing that has elements of its own, so they can go
  // straight to the end of the graph's list; an object array collects its own first.
  const bool strings = kind == NrbfObjectKind::StringArray;
  Slot elementSlot = strings ? Slot::StringElement : Slot::ObjectElement;
  NrbfArenaVector<NrbfArrayElement> local(&store_.arena);
  NrbfArenaVector<NrbfArrayElement>& elements = strings ? store_.elements : local;
  const std::size_t start = elements.size();
  int64_t index = 0;
  while (index < length) {
    std::size_t elementAt = pos_;
    // Only this call appends to `elements` (arrays inside an object array collect their own),
    // so the element is read in place and dropped again if it is null.
    NrbfArrayElement& element = elements.emplace_back();
    element.index = static_cast<int32_t>(index);
    int32_t nullRun = 1;
    if (!ReadValueRecord(depth, elementSlot, element.value, nullRun)) return false;
    if (element.value.kind == NrbfValue::Kind::Null) {
      elements.pop_back();
      // The run is compared with what is left, so index stops at length exactly. In an array of
      // 10, a run of 5 at index 2 moves on to index 7, and the next element is stored with index
      // 7; a run of 9 there is refused.
      if (nullRun > length - index) {
        return Fail(elementAt, "a run of ", nullRun, " nulls overruns an array of ", length, " elements, which has ",
                    length - index, " left");
      }
      index += nullRun;
    } else {
      ++index;
    }
  }
  // The object is looked up only now, as nested objects may have moved store_.objects since
  // NewObject returned the slot.
  NrbfObject& array = store_.objects[slot];
  array.length = length;
  array.count = static_cast<uint32_t>(elements.size() - start);
  // Arrays nested in this one have already put their elements in the shared list, so adding these
  // in one go keeps them contiguous, as `first` and `count` require. For a string array they are
  // at the end already.
  if (!strings) store_.elements.insert(store_.elements.end(), local.begin(), local.end());
  array.first = static_cast<uint32_t>(store_.elements.size() - array.count);
  return true;
}

// Reads one value for the given slot. `nullRun` is 1 except for a run of nulls, where it is the
// run's length and `value` stays Null. An object written inline comes back as its id, just like a
// reference.
bool NrbfParser::ReadValueRecord(int depth, Slot slot, NrbfValue& value, int32_t& nullRun) {
  for (;;) {
    std::size_t at = pos_;
    value = NrbfValue{};
    value.offset = static_cast<uint32_t>(at);
    nullRun = 1;
    if (Remaining() == 0) return Fail(at, "the stream ends where a value belongs");
    auto type = static_cast<NrbfRecordType>(bytes_[pos_]);
    switch (type) {
      case NrbfRecordType::BinaryLibrary:
        // The formatter writes a class's library just before the class's first use, which
        // may be in the middle of another object's values.
        if (!ReadLibrary()) return false;
        // A library is not a value, so the loop goes round for the one that must follow. The value
        // is reset and its offset taken again, so it points at the value's own record.
        continue;
      case NrbfRecordType::ObjectNull: ++pos_; return true;
      case NrbfRecordType::ObjectNullMultiple256:
      case NrbfRecordType::ObjectNullMultiple: {
        ++pos_;
        if (slot == Slot::Member) return Fail(at, "a run of nulls stands where one member value belongs");
        if (type == NrbfRecordType::ObjectNullMultiple256) {
          uint8_t count;
          if (!ReadU8(count, "a run of nulls")) return false;
          nullRun = count;
        } else if (!ReadI32(nullRun, "a run of nulls")) {
          return false;
        }
        if (nullRun < 1) return Fail(at, "a run of ", nullRun, " nulls");
        return true;
      }
      case NrbfRecordType::MemberReference: {
        ++pos_;
        if (!ReadI32(value.objectId, "a member reference")) return false;
        // NewObject refuses id 0, so such a reference could not be resolved. Other ids may belong
        // to objects that come later in the stream and are left for Finish to check.
        if (value.objectId == 0) return Fail(at, "a reference to object id 0");
        value.kind = NrbfValue::Kind::Object;
        return true;
      }
      case NrbfRecordType::MemberPrimitiveTyped: {
        ++pos_;
        if (slot == Slot::StringElement) return Fail(at, "a primitive value stands in an array of strings");
        uint8_t primitive;
        if (!ReadU8(primitive, "a primitive value")) return false;
        if (!NrbfIsValuePrimitive(primitive)) {
          return Fail(at, "a value of primitive type ", primitive, ", which no value has");
        }
        if (!ReadPrimitive(static_cast<NrbfPrimitiveType>(primitive), value)) return false;
        // ReadPrimitive set the offset to the bare value; it is moved back to the start of the
        // record, as for the other kinds of value.
        value.offset = static_cast<uint32_t>(at);
        return true;
      }
      default: {
        if (slot == Slot::StringElement && type != NrbfRecordType::BinaryObjectString) {
          return Fail(at, "record kind ", static_cast<int>(type), " (", NrbfRecordTypeName(static_cast<uint8_t>(type)),
                      ") stands in an array of strings");
        }
        if (!ReadObject(depth + 1, value.objectId)) return false;
        value.kind = NrbfValue::Kind::Object;
        return true;
      }
    }
  }
}

// Reads a bare value whose type is already known from the class description, the array or the
// record. It touches nothing but `value` and the position, which is what lets ReadClassValues pass
// a slot of the graph directly.
bool NrbfParser::ReadPrimitive(NrbfPrimitiveType type, NrbfValue& value) {
  value.kind = NrbfValue::Kind::Primitive;
  value.offset = static_cast<uint32_t>(pos_);
  value.primitive.type = type;
  if (int size = NrbfFixedPrimitiveSize(type); size > 0) {
    if (Remaining() < static_cast<std::size_t>(size)) {
      return Fail(pos_, "the stream ends inside a value of type ", NrbfPrimitiveTypeName(type));
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    uint64_t bits = 0;
    // Goes from the last byte to the first, so the first ends up lowest: 2C 01 00 00 gives 0x012C,
    // or 300. Signed types are not sign-extended: an Int32 of -1 is kept as 0xFFFFFFFF, and
    // AsInt32 turns it back.
    for (int i = size - 1; i >= 0; --i) bits = (bits << 8) | p[i];
    value.primitive.bits = bits;
    pos_ += static_cast<std::size_t>(size);
    return true;
  }
  if (type == NrbfPrimitiveType::Char) return ReadChar(value.primitive.text);
  return ReadLengthPrefixedString(value.primitive.text, "a decimal value");
}

// A character has no length prefix, so its size comes from the lead byte: 0xE2, for one, announces
// three bytes. The lead alone does not prove the sequence valid, so the whole of it is checked
// once it is known to be present.
bool NrbfParser::ReadChar(std::string_view& out) {
  std::size_t at = pos_;
  if (!Need(1, "a character")) return false;
  auto lead = static_cast<uint8_t>(bytes_[pos_]);
  std::size_t size = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
  if (size == 0) return Fail(at, "a character is not valid UTF-8");
  if (!Need(size, "a character")) return false;
  out = bytes_.substr(pos_, size);
  pos_ += size;
  if (!NrbfIsValidUtf8(out)) return Fail(at, "a character is not valid UTF-8");
  return true;
}

// Hands back an index rather than a reference, as later objects may move the vector. A repeated id
// is not noticed here; Finish finds it when it builds the lookup.
bool NrbfParser::NewObject(NrbfObjectKind kind, int32_t id, std::size_t at, uint32_t& slot) {
  if (id == 0) return Fail(at, "an object has id 0, which no object may have");
  slot = static_cast<uint32_t>(store_.objects.size());
  NrbfObject& object = store_.objects.emplace_back();
  object.kind = kind;
  object.id = id;
  object.offset = static_cast<uint32_t>(at);
  return true;
}

// The order matters: the id lookup has to exist before Root and Find can be used, and references
// can be judged only once all objects are known.
bool NrbfParser::Finish() {
  auto duplicate = [&](const NrbfObject& object) {
    return Fail(object.offset, "object id ", object.id, " is defined twice");
  };
  const auto& objects = store_.objects;
  if (!objects.empty()) {
    auto [low, high] = std::minmax_element(objects.begin(), objects.end(),
                                           [](const NrbfObject& a, const NrbfObject& b) { return a.id < b.id; });
    // Computed in 64 bits because ids may be negative and far apart. Ten objects allow a range of
    // 4 * 10 + 64 = 104: ids 1 to 10 get the direct table, while ids spread from 1 to 200 get the
    // sorted list.
    const int64_t range = int64_t(high->id) - low->id + 1;
    if (range <= 4 * static_cast<int64_t>(objects.size()) + 64) {
      store_.denseBase = low->id;
      store_.dense.assign(static_cast<std::size_t>(range), 0);
      for (std::size_t i = 0; i < objects.size(); ++i) {
        uint32_t& position = store_.dense[static_cast<std::size_t>(int64_t(objects[i].id) - low->id)];
        // Positions are stored plus one, so a nonzero entry means that an earlier object took this
        // id. The later of the two is the one reported.
        if (position != 0) return duplicate(objects[i]);
        position = static_cast<uint32_t>(i + 1);
      }
    } else {
      auto& index = store_.index;
      index.reserve(objects.size());
      for (std::size_t i = 0; i < objects.size(); ++i) index.emplace_back(objects[i].id, static_cast<uint32_t>(i));
      // Pairs sort by id and then by position, so equal ids become neighbours and the second of
      // them is again the later object in the stream.
      std::sort(index.begin(), index.end());
      for (std::size_t i = 1; i < index.size(); ++i) {
        if (index[i].first == index[i - 1].first) return duplicate(objects[index[i].second]);
      }
    }
  }
  if (graph_.Root() == nullptr) {
    return Fail(1, "the header names root object id ", store_.rootId, ", which the stream does not define");
  }
  auto check = [&](const NrbfValue& value) {
    if (value.kind != NrbfValue::Kind::Object || graph_.Find(value.objectId) != nullptr) return true;
    return Fail(value.offset, "a reference to object id ", value.objectId, ", which the stream does not define");
  };
  // Class members and array elements are the two places where references are kept, so these two
  // loops cover them all. Inline objects pass as well, being entered under their own ids.
  for (const NrbfValue& value : store_.values) {
    if (!check(value)) return false;
  }
  for (const NrbfArrayElement& element : store_.elements) {
    if (!check(element.value)) return false;
  }
  for (const NrbfClassInfo& info : store_.classes) {
    for (const NrbfMemberInfo& member : graph_.Members(info)) {
      if (member.type == NrbfBinaryType::Class && libraries_.Find(member.libraryId) == nullptr) {
        return Fail(info.offset, "member '", member.name, "' of class '", info.name, "' names library id ",
                    member.libraryId, ", which the stream does not define");
      }
    }
  }
  // The parser's table is copied to the graph only now, after its last use in the checks above.
  libraries_.ForEach([&](int32_t id, std::string_view name) { store_.libraries.emplace_back(id, name); });
  return true;
}

// `error` is written only on failure and otherwise keeps what the caller had in it. The graph is
// moved into the result.
std::optional<NrbfGraph> NrbfReader::Read(std::string_view bytes, std::string& error) {
  NrbfGraph graph;
  NrbfParser parser(bytes, graph, error);
  if (!parser.Run()) return std::nullopt;
  return graph;
}

}  // namespace nalo
