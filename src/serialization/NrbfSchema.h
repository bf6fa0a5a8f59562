#pragma once
// A progress record's layout, declared once as a table of (member name, stored type, member
// pointer) in the class's declared order, which is the order the formatter writes:
//
//   static const NrbfSchema schema(GallerySaveData::kClassName, kNrbfTemplateLibrary,
//       NrbfField<NrbfStored::StringList>("passedLevels", &GallerySaveData::passedLevels),
//       NrbfField<NrbfStored::Int32>("stage", &GallerySaveData::stage));
//
// Writing, reading and the check that a record fits the format all come from that table, so a
// new record is a new table. The stream is the one the standard formatter writes for such an
// object (docs/save-files.md): header, library, the class with its member values, each list
// member's List<T> record in member order, their arrays, message end. Object ids follow the
// order objects are first met; the second list of a class refers to the first one's
// description, and an empty list shares the array of an earlier empty list of its class, as
// the core library's empty lists share one empty array.
//
// Reading takes the direct way first (NrbfDirectReader.h): a stream in exactly that layout is
// read straight into the record. Any other stream, damaged or merely laid out otherwise, is read
// through the object graph (NrbfReader, NrbfExtractor), which gives the same values or says what
// is wrong. A record with a member `NrbfNullMarks storedNulls` keeps the stored form of its
// strings there (NrbfNullMarks.h).

#include "serialization/NrbfDirectReader.h"
#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfNullMarks.h"
#include "serialization/NrbfReader.h"
#include "serialization/NrbfStored.h"
#include "serialization/NrbfWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace nalo {

template <class Stored, class Record>
struct NrbfMember {
  using StoredType = Stored;
  std::string_view name;
  typename Stored::Field Record::*field;
};

// One row of a record's table; the field's C++ type must be the one the stored type keeps.
template <class Stored, class Record>
constexpr NrbfMember<Stored, Record> NrbfField(std::string_view name, typename Stored::Field Record::*field) {
  return {name, field};
}

template <class Record, class... Stored>
class NrbfSchema {
 public:
  // `library` is the full library name the stream gives; reading matches its simple name only,
  // so that a stream from another version of the library still reads.
  NrbfSchema(std::string_view className, std::string_view library, NrbfMember<Stored, Record>... members)
      : className_(className),
        library_(library),
        librarySimpleName_(library.substr(0, library.find(','))),
        members_(members...) {
    const std::string rootDescription = NrbfWriter::ClassDescription(
        className, std::array<NrbfWriter::Member, sizeof...(Stored)>{Stored::Describe(members.name)...});
    NrbfWriter start(start_);
    const int32_t root = start.NewId();  // NrbfDirectReader::kRootId and kLibraryId, the first two ids
    const int32_t libraryId = start.NewId();
    start.Header(root);
    start.Library(libraryId, library_);
    start.ClassWithMembersAndTypes(root, rootDescription, libraryId);
    start.Finish();
    std::array<std::string_view, kListCount> classes{};
    std::size_t list = 0;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>&, std::size_t) {
      if constexpr (S::kIsList) {
        classes[list] = S::kClassName;
        describedBy_[list] = list;
        for (std::size_t earlier = 0; earlier < list; ++earlier) {
          if (classes[earlier] == S::kClassName) {
            describedBy_[list] = earlier;
            break;
          }
        }
        if (describedBy_[list] == list) listDescriptions_[list] = S::ListDescription();
        ++list;
      }
    });
  }

  // The record as a stream, appended to `out`. Fails only for a record larger than NrbfLimits.h
  // allows, with the sentence the reader gives for it; `out` then holds what it held before.
  [[nodiscard]] bool Serialize(const Record& record, std::string& out, std::string& error) const {
    if (!FitsTheFormat(record, error)) return false;
    const std::size_t start = out.size();
    out.append(start_);
    NrbfWriter w(out, kReserveBytes + ListReserveBytes(record));
    (void)w.NewId();  // the root and the library, whose records (in start_) are the same in every stream
    (void)w.NewId();

    Lists lists;
    std::size_t list = 0;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
      if constexpr (S::kIsList) {
        lists.ids[list] = w.NewId();
        lists.sizes[list] = static_cast<int32_t>((record.*member.field).size());
        w.Reference(lists.ids[list++]);
      } else {
        S::Write(w, record.*member.field, NrbfMemberNulls(MarksOf(record), index));
      }
    });
    for (list = 0; list < kListCount; ++list) WriteList(w, lists, list);
    list = 0;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
      if constexpr (S::kIsList) {
        if (lists.ownsArray[list]) {
          S::WriteArray(w, lists.items[list], record.*member.field, NrbfMemberNulls(MarksOf(record), index));
        }
        ++list;
      }
    });
    w.MessageEnd();
    w.Finish();
    if (out.size() - start > kNrbfMaxStreamBytes) {
      error = NrbfStreamTooLarge(out.size() - start);
      out.resize(start);
      return false;
    }
    return true;
  }

  [[nodiscard]] std::optional<Record> Deserialize(std::string_view bytes, std::string& error) const {
    // Made by its members' own initialisers (`std::optional`'s in-place record would be zeroed
    // whole first, which costs more than moving the record into it).
    Record record;
    if (ReadDirect(bytes, record)) return std::optional<Record>(std::move(record));
    std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
    if (!graph) return std::nullopt;
    return FromGraph(*graph, error);
  }

  // The record held by an already read graph; fails if its root is of another class.
  [[nodiscard]] std::optional<Record> FromGraph(const NrbfGraph& graph, std::string& error) const {
    NrbfExtractor x(graph, error);
    const NrbfObject* root = x.RootClass(className_, librarySimpleName_);
    if (root == nullptr) return std::nullopt;
    Record record;
    bool read = true;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
      read = read && S::Read(x, *root, member.name, record.*member.field, NrbfMemberNulls(MarksOf(record), index));
    });
    if (!read) return std::nullopt;
    return record;
  }

  // The direct way (NrbfDirectReader.h): false, with `record` partly filled, for a stream laid
  // out in any other way, which Deserialize then reads through the graph. Public for the tests
  // that hold the two ways to the same result.
  [[nodiscard]] bool ReadDirect(std::string_view bytes, Record& record) const {
    NrbfDirectReader r(bytes);
    if (!r.Begin(start_)) return false;
    Lists lists;
    std::size_t list = 0;
    bool read = true;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
      if (!read) return;
      if constexpr (S::kIsList) {
        read = r.ForwardReference(lists.ids[list++]);
      } else {
        read = S::ReadDirect(r, record.*member.field, NrbfMemberNulls(MarksOf(record), index));
      }
    });
    for (list = 0; read && list < kListCount; ++list) {
      const std::size_t first = describedBy_[list];
      read = r.List(lists.ids[list], first == list ? std::string_view(listDescriptions_[list]) : std::string_view(),
                    lists.ids[first], lists.items[list], lists.sizes[list]);
    }
    // Each array once, in any order; an array that several lists share may only be empty for them.
    std::size_t arraysLeft = 0;
    for (list = 0; read && list < kListCount; ++list) {
      lists.ownsArray[list] = true;
      for (std::size_t earlier = 0; earlier < list; ++earlier) {
        if (lists.items[earlier] == lists.items[list]) {
          lists.ownsArray[list] = false;
          read = lists.sizes[list] == 0 && lists.sizes[earlier] == 0;
        }
      }
      arraysLeft += lists.ownsArray[list] ? 1 : 0;
    }
    for (; read && arraysLeft > 0; --arraysLeft) {
      NrbfDirectReader::ArrayKind kind;
      int32_t id, length;
      if (!r.ArrayStart(kind, id, length)) return false;
      bool found = false;
      list = 0;
      ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
        if constexpr (S::kIsList) {
          if (read && !found && lists.ownsArray[list] && lists.items[list] == id) {
            found = true;
            lists.ownsArray[list] = false;  // read now
            read = kind == S::kArrayKind && S::ReadElements(r, length, lists.sizes[list], record.*member.field,
                                                            NrbfMemberNulls(MarksOf(record), index));
          }
          ++list;
        }
      });
      read = read && found;
    }
    return read && r.End();
  }

  // False, with the reader's sentence in `error`, for a record that would take more memory
  // once read than NrbfLimits.h allows. Members are counted in the order the reader takes them,
  // so both name the same member. A bound that reads no text settles nearly every record; only
  // one that may pass the limit has its text measured.
  [[nodiscard]] bool FitsTheFormat(const Record& record, std::string& error) const {
    std::string_view past;
    if (Cost(record, NrbfStoredTextBytesAtMost, past) <= kNrbfMaxRecordBytes) return true;
    if (Cost(record, NrbfStoredTextBytes, past) <= kNrbfMaxRecordBytes) return true;
    error = NrbfRecordTooLarge(past);
    return false;
  }

  // Calls `visit(member, index)` for each row of the table, in member order; `member` is an
  // NrbfMember<Stored, Record>, so the visitor sees the stored type, the name and the field, and
  // `index` is the row's position (as NrbfNullMarks names members). Other views of a record (the
  // save tool's JSON) walk the same table.
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    std::size_t index = 0;
    std::apply([&](const auto&... member) { (visit(member, index++), ...); }, members_);
  }

  // The record's null marks, or null for a record that keeps none.
  static NrbfNullMarks* MarksOf(Record& record) {
    if constexpr (requires { record.storedNulls; }) {
      return &record.storedNulls;
    } else {
      return nullptr;
    }
  }
  static const NrbfNullMarks* MarksOf(const Record& record) { return MarksOf(const_cast<Record&>(record)); }

 private:
  static constexpr std::size_t kListCount = (std::size_t(Stored::kIsList) + ... + 0);
  // Room for the header, the library and the descriptions, so that a save grows its buffer once.
  static constexpr std::size_t kReserveBytes = 1024;

  // The list members of one write, in member order.
  struct Lists {
    std::array<int32_t, kListCount> ids{};
    std::array<int32_t, kListCount> sizes{};
    std::array<int32_t, kListCount> items{};
    std::array<bool, kListCount> ownsArray{};
  };

  // The memory the record takes once read, its text counted by `text`, up to the member that
  // takes it past the bound, which is then `past`.
  std::uint64_t Cost(const Record& record, NrbfTextCost text, std::string_view& past) const {
    std::uint64_t used = 0;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t) {
      if (used > kNrbfMaxRecordBytes) return;
      used += S::Cost(record.*member.field, text);
      if (used > kNrbfMaxRecordBytes) past = member.name;
    });
    return used;
  }

  std::size_t ListReserveBytes(const Record& record) const {
    std::size_t bytes = 0;
    ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t) {
      if constexpr (S::kIsList) bytes += S::kReserveBytesPerEntry * (record.*member.field).size();
    });
    return bytes;
  }

  void WriteList(NrbfWriter& w, Lists& lists, std::size_t list) const {
    lists.ownsArray[list] = true;
    for (std::size_t earlier = 0; earlier < list && lists.sizes[list] == 0; ++earlier) {
      if (describedBy_[earlier] == describedBy_[list] && lists.sizes[earlier] == 0) {
        lists.items[list] = lists.items[earlier];
        lists.ownsArray[list] = false;
        break;
      }
    }
    if (lists.ownsArray[list]) lists.items[list] = w.NewId();
    const std::size_t first = describedBy_[list];
    if (first == list) {
      w.ListWithMembers(lists.ids[list], listDescriptions_[list], lists.items[list], lists.sizes[list]);
    } else {
      w.ListWithId(lists.ids[list], lists.ids[first], lists.items[list], lists.sizes[list]);
    }
  }

  std::string_view className_;
  std::string_view library_;
  std::string_view librarySimpleName_;
  std::tuple<NrbfMember<Stored, Record>...> members_;
  // Computed once, copied into every write and compared with the start of every read: the
  // stream up to the root's member values (header, library, the root's record with its
  // description).
  std::string start_;
  // Per list member: the first list member of its class, whose record carries the description.
  std::array<std::size_t, kListCount> describedBy_{};
  std::array<std::string, kListCount> listDescriptions_;
};

}  // namespace nalo
