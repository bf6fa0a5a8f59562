#pragma once
// The object graph of one MS-NRBF stream, as NrbfReader leaves it: every object by its id,
// member values in member order, references not yet followed. Nothing is typed here; a
// record's own code asks for the members it expects (see NrbfExtractor).
//
// The graph views the bytes it was read from (names, strings and primitive array contents are
// string_views into them), so those bytes must outlive it. Reading makes no copy of them.

#include "serialization/NrbfArena.h"
#include "serialization/NrbfFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

struct NrbfPrimitive {
  NrbfPrimitiveType type = NrbfPrimitiveType::None;
  uint64_t bits = 0;      // fixed-size types: the little-endian value, zero-extended
  std::string_view text;  // Char: its UTF-8 bytes; Decimal: its decimal text

  [[nodiscard]] int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  [[nodiscard]] int64_t AsInt64() const { return static_cast<int64_t>(bits); }
};

// One member value or array element: nothing, a primitive, or an object (written inline or
// referenced; inline objects are entered in the graph under their own id like any other).
struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Object };
  Kind kind = Kind::Null;
  int32_t objectId = 0;  // Kind::Object
  uint32_t offset = 0;   // where the value starts in the stream, for error messages
  NrbfPrimitive primitive;
};

struct NrbfMemberInfo {
  std::string_view name;
  NrbfBinaryType type = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray members
  std::string_view className;                             // SystemClass and Class members
  int32_t libraryId = 0;                                  // Class members
};

struct NrbfClassInfo {
  std::string_view name;
  uint32_t offset = 0;       // where the record that describes the class starts
  bool systemClass = false;  // a class of the core library, which has no library record
  int32_t libraryId = 0;     // the library record naming the class's assembly, unless systemClass
  uint32_t firstMember = 0;  // the members are the graph's Members(*this)
  uint32_t memberCount = 0;
};

enum class NrbfObjectKind : uint8_t { Class, String, PrimitiveArray, StringArray, ObjectArray };

struct NrbfArrayElement {
  int32_t index = 0;
  NrbfValue value;
};

// One object of the stream. Its member values (classes) and elements (arrays) live in the
// graph, which hands them out as spans: a graph makes a handful of allocations however many
// objects it holds.
struct NrbfObject {
  NrbfObjectKind kind = NrbfObjectKind::Class;
  int32_t id = 0;
  uint32_t offset = 0;     // where the object's record starts
  uint32_t classInfo = 0;  // Class: index of its description
  uint32_t first = 0;      // Class: first member value; string and object arrays: first element
  uint32_t count = 0;      // Class: member values; string and object arrays: non-null elements
  std::string_view text;   // String
  int32_t length = 0;      // Arrays
  NrbfPrimitiveType elementType = NrbfPrimitiveType::None;  // PrimitiveArray
  std::string_view raw;                                     // PrimitiveArray: the elements as written
};

class NrbfGraph {
 public:
  // A moved-from graph may only be destroyed or assigned to.
  NrbfGraph();
  ~NrbfGraph();
  NrbfGraph(NrbfGraph&&) noexcept;
  NrbfGraph& operator=(NrbfGraph&&) noexcept;

  [[nodiscard]] int32_t RootId() const { return s_->rootId; }
  [[nodiscard]] const NrbfObject* Root() const { return Find(s_->rootId); }
  [[nodiscard]] const NrbfObject* Find(int32_t id) const;
  [[nodiscard]] std::span<const NrbfObject> Objects() const { return s_->objects; }

  [[nodiscard]] const NrbfClassInfo& ClassOf(const NrbfObject& object) const { return s_->classes[object.classInfo]; }
  [[nodiscard]] std::span<const NrbfMemberInfo> Members(const NrbfClassInfo& info) const {
    return std::span(s_->members).subspan(info.firstMember, info.memberCount);
  }
  // A class's member values, in member order; empty for other objects.
  [[nodiscard]] std::span<const NrbfValue> Values(const NrbfObject& object) const;
  // A string or object array's non-null elements, by rising index: a run of nulls takes no
  // room however long the stream says it is.
  [[nodiscard]] std::span<const NrbfArrayElement> Elements(const NrbfObject& object) const;
  // The value of the first member called `name`, or nullptr (also for objects that are not classes).
  [[nodiscard]] const NrbfValue* Member(const NrbfObject& object, std::string_view name) const {
    std::size_t index = MemberIndex(object, name, 0);
    return index == kNoMember ? nullptr : &Values(object)[index];
  }
  // The position of the member called `name`, looking at `from` first, then after it, then
  // before it: a caller that asks in declared order finds each member at the first look.
  static constexpr std::size_t kNoMember = std::size_t(-1);
  [[nodiscard]] std::size_t MemberIndex(const NrbfObject& object, std::string_view name, std::size_t from) const;
  // The assembly name of a library record, or empty when there is none with that id.
  [[nodiscard]] std::string_view LibraryName(int32_t libraryId) const;

  [[nodiscard]] std::size_t StreamSize() const { return s_->streamSize; }

 private:
  friend class NrbfParser;

  // Everything lives in one arena whose first few kilobytes come with the graph's single
  // allocation, which is all a progress file needs; larger streams spill over to the heap.
  struct Storage {
    static constexpr std::size_t kInlineBytes = 8192;
    alignas(std::max_align_t) std::byte buffer[kInlineBytes];
    NrbfArena arena{buffer, kInlineBytes};

    int32_t rootId = 0;
    std::size_t streamSize = 0;
    NrbfArenaVector<NrbfObject> objects{&arena};
    NrbfArenaVector<NrbfClassInfo> classes{&arena};
    NrbfArenaVector<NrbfMemberInfo> members{&arena};
    NrbfArenaVector<NrbfValue> values{&arena};
    NrbfArenaVector<NrbfArrayElement> elements{&arena};
    NrbfArenaVector<std::pair<int32_t, std::string_view>> libraries{&arena};
    // Finding an object by id: the formatter's ids are small and nearly consecutive, so usually
    // a table from id - denseBase to position + 1 (0 for none); for scattered ids, a sorted list.
    int32_t denseBase = 0;
    NrbfArenaVector<uint32_t> dense{&arena};
    NrbfArenaVector<std::pair<int32_t, uint32_t>> index{&arena};  // (object id, position in objects)
  };
  std::unique_ptr<Storage> s_;
};

}  // namespace nalo
