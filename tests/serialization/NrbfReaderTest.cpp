/*
 * Checks the reader of the binary record streams and the step that turns what it read into levels
 * and shop records. The streams come from fixture files, from fixtures with some bytes swapped, or
 * from StreamBuilder calls that write records by hand. NrbfReader::Read makes an object graph of
 * the bytes; Deserialize and FromGraph then give a record, or nothing and an error text. The
 * refusal tests look for the expected wording in that text, so changing a message means changing
 * the tables here.
 */
#include "NrbfTestSupport.h"
#include "progression/GallerySaveData.h"
#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfFormat.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveData.h"

#include <gtest/gtest.h>

#include <climits>

using namespace nrbf_test;
using nalo::NrbfObjectKind;
using nalo::NrbfReader;

namespace {

// One level record in a shape the formatter does not use but the format allows: untyped class
// records whose numbers are typed primitives, list members in another order, a library record
// between two values, a reference to a string that comes later, an object array as _items and
// a null inside the list.
std::string UnusualButValidLevels() {
  // Object ids: 1 is the root, 2 and 20 are libraries, 3 and 4 the lists, 6 and 7 their arrays, 8
  // and 9 the strings. The references point forward, so they can be resolved only once later
  // records have been read.
  StreamBuilder s;
  s.Header(1).Library(2, nalo::kNrbfTemplateLibrary);
  // Kind 3 lists member names without types and ends with the library id, the I32(2) after the
  // names. With no types declared, a number below has to carry its own: 8 for a typed primitive, 8
  // again for Int32, then the value.
  s.U8(3).I32(1).Lps(nalo::GallerySaveData::kClassName).I32(7);
  for (auto name : {"passedLevels", "highscores", "activeLevelIndex", "activeLevelID", "stage", "checkpoint",
                    "totalPlayedLevelCount"}) {
    s.Lps(name);
  }
  s.I32(2);
  // Values follow in the order of the names: passedLevels refers to list 3, highscores to list 4.
  s.U8(9).I32(3).U8(9).I32(4);
  // A library record is no member value, so the reader must take it in and still expect
  // activeLevelIndex next.
  s.Library(20, "SomethingElse, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  s.U8(8).U8(8).I32(2);  // activeLevelIndex
  s.U8(9).I32(8);        // activeLevelID: the string defined in the array below
  s.U8(8).U8(8).I32(1);  // stage
  s.U8(8).U8(8).I32(0);  // checkpoint
  s.U8(8).U8(8).I32(9);  // totalPlayedLevelCount
  // Kind 2 is the untyped form for system classes and has no library id. _size comes before _items
  // here, so a reader that went by position instead of name would take the 3 for the array.
  s.U8(2).I32(3).Lps(nalo::kNrbfStringListClass).I32(3).Lps("_size").Lps("_items").Lps("_version");
  s.U8(8).U8(8).I32(3).U8(9).I32(6).U8(8).U8(8).I32(77);
  s.U8(4).I32(4).Lps(nalo::kNrbfInt32ListClass).I32(3).Lps("_items").Lps("_size").Lps("_version");
  // This list does declare types: 7 is an array of primitives and 0 a primitive, followed by the
  // three details, 8 for Int32. The numbers after that stand bare, with no kind byte before them.
  s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
  s.U8(9).I32(7).I32(2).I32(2);
  // Five slots: two strings and a run of three nulls, kind 13 with a one-byte count. _size is 3,
  // so the first null is a list entry and the other two are spare capacity.
  s.U8(16).I32(6).I32(5).U8(6).I32(8).Lps("Level3").U8(6).I32(9).Lps("Level1").U8(13).U8(3);
  s.U8(15).I32(7).I32(2).U8(8).I32(50).I32(60);
  s.U8(11);
  return s.Bytes();
}

TEST(NrbfReader, ReadsEveryRecordKindTheFormatAllowsForTheRecords) {
  std::string error;
  auto levels = nalo::GallerySaveData::Deserialize(UnusualButValidLevels(), error);
  ASSERT_TRUE(levels) << error;
  // The null entry reads as an empty string.
  EXPECT_EQ(levels->passedLevels, (std::vector<std::string>{"Level3", "Level1", ""}));
  EXPECT_EQ(levels->highscores, (std::vector<int32_t>{50, 60}));
  EXPECT_EQ(levels->activeLevelIndex, 2);
  EXPECT_EQ(levels->activeLevelID, "Level3");
  EXPECT_EQ(levels->stage, 1);
  EXPECT_EQ(levels->checkpoint, 0);
  EXPECT_EQ(levels->totalPlayedLevelCount, 9);
}

TEST(NrbfReader, KeepsObjectsByIdWithTheirOffsets) {
  const std::string bytes = ReadBytes(FixturePath("shop_shared_strings", ".dat"));
  std::string error;
  auto graph = NrbfReader::Read(bytes, error);
  ASSERT_TRUE(graph) << error;
  ASSERT_NE(graph->Root(), nullptr);
  EXPECT_EQ(graph->ClassOf(*graph->Root()).name, nalo::ShopSaveData::kClassName);
  EXPECT_EQ(graph->LibraryName(2), nalo::kNrbfTemplateLibrary);
  const nalo::NrbfObject* shared = graph->Find(5);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->kind, NrbfObjectKind::String);
  EXPECT_EQ(shared->text, "skin_default");
  EXPECT_EQ(bytes[shared->offset], 6);  // its record starts where the graph says
  const nalo::NrbfObject* equipped = graph->Find(7);
  ASSERT_NE(equipped, nullptr);
  EXPECT_EQ(equipped->kind, NrbfObjectKind::StringArray);
  // This is the size the array declares, so code that needs the capacity must use it and not the
  // number of Elements.
  EXPECT_EQ(equipped->length, 4);
  ASSERT_EQ(graph->Elements(*equipped).size(), 2u);  // the two trailing nulls take no room
  // The entry stays a reference to object 5 instead of a copy of its text, so the sharing in the
  // stream survives the read.
  EXPECT_EQ(graph->Elements(*equipped)[1].value.objectId, 5);
}

TEST(NrbfReader, AnInlineObjectReadsLikeAReferencedOne) {
  // The first list written in the root's value instead of after it.
  StreamBuilder s;
  s.Header(1).Library(2, nalo::kNrbfTemplateLibrary);
  s.U8(5).I32(1).Lps(nalo::ShopSaveData::kClassName).I32(5);
  for (auto name : {"coins", "unlockedItems", "equippedItems", "nextFreeUnlock", "nextFreeUnlockProgress"}) s.Lps(name);
  // The five member types are primitive, two system classes, string, primitive. Their details
  // follow in the same order: 9 for Int64, the two class names, 8 for Int32; a string has none.
  // The library id closes the description.
  s.U8(0).U8(3).U8(3).U8(1).U8(0).U8(9).Lps(nalo::kNrbfStringListClass).Lps(nalo::kNrbfStringListClass).U8(8).I32(2);
  // The builder has no 64-bit call, so the value goes out as its low half and then its high half.
  s.I32(7).I32(0);  // coins, Int64
  // This class record stands where a reference would, so its description and its values must be
  // read to their end before the root's next member.
  s.U8(4).I32(3).Lps(nalo::kNrbfStringListClass).I32(3).Lps("_items").Lps("_size").Lps("_version");
  s.U8(6).U8(0).U8(0).U8(8).U8(8).U8(9).I32(5).I32(1).I32(1);
  s.U8(9).I32(3);  // both lists are the same object
  s.U8(10).I32(0);
  s.U8(17).I32(5).I32(1).U8(6).I32(6).Lps("hat");
  s.U8(11);
  std::string error;
  auto shop = nalo::ShopSaveData::Deserialize(s.Bytes(), error);
  ASSERT_TRUE(shop) << error;
  EXPECT_EQ(shop->coins, 7);
  EXPECT_EQ(shop->unlockedItems, std::vector<std::string>{"hat"});
  EXPECT_EQ(shop->equippedItems, std::vector<std::string>{"hat"});
  // The null written for this member (kind 10) leaves it without a value.
  EXPECT_FALSE(shop->nextFreeUnlock);
}

// One stream to refuse, with a piece of the expected message and the offset it must name. `what`
// only labels a failure.
struct BadStream {
  const char* what;
  std::string bytes;
  const char* message;
  std::size_t offset;
};

// The header is 17 bytes, one kind byte and four Int32 values. The record after it therefore
// starts at offset 17, and what follows that record's kind and id is at 22.
StreamBuilder Header(int32_t root = 1) { return StreamBuilder().Header(root); }

std::vector<BadStream> BadStreams() {
  std::string nested = Header().Bytes();
  // Forty arrays of one element, each holding the next. One takes 9 bytes (kind, id, length), so
  // array 34 starts at 17 + 33 * 9 = 314. It is the first with more than 32 levels between it and
  // the root array, counting itself.
  for (int i = 1; i <= 40; ++i) nested += StreamBuilder().U8(16).I32(i).I32(1).Bytes();
  // Some offsets name the start of a record, others a field inside it. In "undefined library" it
  // is the library id: 17 + 1 (kind) + 4 (id) + 2 (the name with its length) + 4 (member count) =
  // 28. The huge counts have almost no bytes behind them, so the reader has to weigh a count
  // against what is left of the stream.
  return {
      {"empty", "", "the stream is empty", 0},
      {"no header", StreamBuilder().U8(6).I32(1).Lps("a").U8(11).Bytes(), "does not start with a serialization header",
       0},
      {"another version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).Bytes(),
       "the format version is 2.0, not 1.0", 9},
      {"no message end", Header().U8(6).I32(1).Lps("a").Bytes(), "the stream ends before its message end record", 24},
      {"bytes after the end", Header().U8(6).I32(1).Lps("a").U8(11).U8(0).Bytes(), "1 byte follows the message end",
       25},
      {"undefined reference", Header().U8(16).I32(1).I32(1).U8(9).I32(9).U8(11).Bytes(),
       "a reference to object id 9, which the stream does not define", 26},
      {"id defined twice", Header().U8(6).I32(1).Lps("a").U8(6).I32(1).Lps("b").U8(11).Bytes(),
       "object id 1 is defined twice", 24},
      {"undefined root", Header(5).U8(6).I32(1).Lps("a").U8(11).Bytes(), "names root object id 5", 1},
      {"id zero", Header().U8(6).I32(0).Lps("a").U8(11).Bytes(), "id 0", 17},
      {"unknown record kind", Header().U8(0x33).Bytes(), "unknown record kind 51", 17},
      {"undefined library", Header().U8(5).I32(1).Lps("C").I32(0).I32(7).U8(11).Bytes(),
       "class 'C' names library id 7, which no library record before it defines", 28},
      {"library defined twice", Header().Library(2, "A").Library(2, "B").Bytes(), "library id 2 is defined twice", 24},
      {"huge member count", Header().U8(4).I32(1).Lps("C").I32(INT32_MAX).U8(11).Bytes(),
       "class 'C' has 2147483647 members, more than", 24},
      {"negative member count", Header().U8(4).I32(1).Lps("C").I32(-1).U8(11).Bytes(), "class 'C' has -1 members", 24},
      {"unknown member type", Header().U8(4).I32(1).Lps("C").I32(1).Lps("m").U8(8).Bytes(),
       "member 'm' has unknown type 8", 30},
      {"member of primitive type String", Header().U8(4).I32(1).Lps("C").I32(1).Lps("m").U8(0).U8(18).Bytes(),
       "member 'm' has primitive type 18", 31},
      {"huge primitive array", Header().U8(15).I32(1).I32(INT32_MAX).U8(8).Bytes(),
       "an array of 2147483647 Int32 values needs more than", 22},
      {"negative array length", Header().U8(17).I32(1).I32(-2).Bytes(), "an array has -2 elements", 22},
      {"string longer than the stream", Header().U8(6).I32(1).U8(100).Raw("abc").Bytes(),
       "a string is 100 bytes long but only 3 bytes are left", 22},
      {"string length over 31 bits", Header().U8(6).I32(1).Raw("\xff\xff\xff\xff\x7f").Bytes(),
       "the length of a string does not fit in 31 bits", 22},
      {"string not UTF-8", Header().U8(6).I32(1).Lps("\xc3\x28").U8(11).Bytes(), "a string is not valid UTF-8", 22},
      {"overlong UTF-8", Header().U8(6).I32(1).Lps("\xc0\xaf").U8(11).Bytes(), "a string is not valid UTF-8", 22},
      {"null run past the array", Header().U8(17).I32(1).I32(2).U8(13).U8(3).U8(11).Bytes(),
       "a run of 3 nulls overruns an array of 2 elements", 26},
      {"empty null run", Header().U8(17).I32(1).I32(2).U8(13).U8(0).U8(11).Bytes(), "a run of 0 nulls", 26},
      {"null run as a member", Header().U8(4).I32(1).Lps("C").I32(1).Lps("m").U8(1).U8(13).U8(2).U8(11).Bytes(),
       "a run of nulls stands where one member value belongs", 31},
      {"class in a string array", Header().U8(17).I32(1).I32(1).U8(1).I32(2).I32(1).U8(11).Bytes(),
       "record kind 1 (ClassWithId) stands in an array of strings", 26},
      {"reference where an object belongs", Header().U8(9).I32(1).U8(11).Bytes(),
       "record kind 9 (MemberReference) stands where an object belongs", 17},
      {"unknown class description", Header().U8(1).I32(1).I32(9).U8(11).Bytes(),
       "takes its members from object id 9, which is not a class read before it", 22},
      {"general array", Header().U8(7).I32(1).U8(0).I32(1).I32(1).U8(0).U8(8).U8(11).Bytes(),
       "general arrays (record kind 7, BinaryArray) are not supported", 17},
      {"nesting too deep", nested + "\x0a\x0b", "objects are nested more than 32 levels deep", 17 + 33 * 9},
      {"truncated number", Header().U8(15).I32(1).I32(1).U8(8).Raw("\x01\x02").Bytes(),
       "an array of 1 Int32 values needs more than the 2 bytes left", 22},
  };
}

TEST(NrbfReader, RefusesEachKindOfBadStreamSayingWhatAndWhere) {
  for (const BadStream& bad : BadStreams()) {
    // A new string for each row, so that text from an earlier refusal cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(bad.bytes, error)) << bad.what;
    EXPECT_NE(error.find(bad.message), std::string::npos) << bad.what << ": " << error;
    EXPECT_NE(error.find("at byte offset " + std::to_string(bad.offset)), std::string::npos)
        << bad.what << ": " << error;
  }
}

// `bytes` with every occurrence of `from` replaced by `to`.
std::string Patched(std::string bytes, std::string_view from, std::string_view to) {
  std::size_t at = bytes.find(from);
  // A pattern that is not there fails the test, since unchanged bytes would not try the case.
  EXPECT_NE(at, std::string::npos) << from;
  // The search goes on behind the inserted text, so a `to` that contains `from` cannot loop for
  // ever.
  for (; at != std::string::npos; at = bytes.find(from, at + to.size())) bytes.replace(at, from.size(), to);
  return bytes;
}

TEST(NrbfExtractor, RefusesARecordOfTheWrongShapeSayingWhat) {
  using std::string_literals::operator""s;
  // The patched rows swap bytes for others of the same length. Length prefixes and later records
  // stay in step, so the refusal comes from the record's shape and not from a broken stream.
  const std::string levels = ReadBytes(FixturePath("levels_progress", ".dat"));
  const std::string shop = ReadBytes(FixturePath("shop_shared_strings", ".dat"));
  // Patterns with zero bytes carry the s suffix, because a plain literal turned into a string_view
  // ends at its first zero. In "size past the array" the nine bytes are a reference to object 6
  // and an Int32 _size, raised from 3 to 5 over 4 slots. The last row turns the reference to
  // string 5, the one before two nulls and the message end, into a reference to object 3.
  struct Case {
    const char* what;
    std::string bytes;
    bool asShop;
    const char* message;
  } cases[] = {
      {"shop read as levels", shop, false,
       "the root object is a 'NaloTemplateNamespace.ShopModule+SaveData', not a "
       "'NaloTemplateNamespace.GalleryModule+SaveData'"},
      {"levels read as shop", levels, true, "the root object is a 'NaloTemplateNamespace.GalleryModule+SaveData'"},
      {"another library", Patched(levels, "NaloTemplate,", "NaloTemplatX,"), false,
       "comes from library 'NaloTemplatX, Version=0.0.0.0"},
      {"missing member", Patched(levels, "\x05stage", "\x05stagf"), false,
       "member 'stage' is missing from class 'NaloTemplateNamespace.GalleryModule+SaveData'"},
      {"list of another type", Patched(levels, "List`1[[System.Int32", "List`1[[System.Int64"), false,
       "member 'highscores' is not a list of System.Int32"},
      {"size past the array",
       Patched(levels, "\x09\x06\x00\x00\x00\x03\x00\x00\x00"s, "\x09\x06\x00\x00\x00\x05\x00\x00\x00"s), false,
       "the list in member 'passedLevels' has _size 5 but room for 4 elements"},
      {"element that is no string",
       Patched(shop, "\x09\x05\x00\x00\x00\x0d\x02\x0b"s, "\x09\x03\x00\x00\x00\x0d\x02\x0b"s), true,
       "element 1 of the list in member 'equippedItems' is not a string"},
  };
  for (const Case& c : cases) {
    std::string error;
    bool read = c.asShop ? nalo::ShopSaveData::Deserialize(c.bytes, error).has_value()
                         : nalo::GallerySaveData::Deserialize(c.bytes, error).has_value();
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("at byte offset"), std::string::npos) << c.what << ": " << error;
  }
}

// The level record's layout with the passed-levels array (object id 5) written by the caller.
std::string LevelsWithPassedArray(int32_t size, const std::function<void(StreamBuilder&)>& writeArray) {
  // Ids: 1 is the root, 2 the library, 3 and 4 the lists, 5 the caller's array, 6 an empty scores
  // array. `size` goes into _size alone, so the callback may declare an array of another length.
  StreamBuilder s;
  s.Header(1).Library(2, nalo::kNrbfTemplateLibrary);
  s.U8(5).I32(1).Lps(nalo::GallerySaveData::kClassName).I32(7);
  for (auto name : {"passedLevels", "highscores", "activeLevelIndex", "activeLevelID", "stage", "checkpoint",
                    "totalPlayedLevelCount"}) {
    s.Lps(name);
  }
  s.U8(3).U8(3).U8(0).U8(1).U8(0).U8(0).U8(0).Lps(nalo::kNrbfStringListClass).Lps(nalo::kNrbfInt32ListClass);
  s.U8(8).U8(8).U8(8).U8(8).I32(2);
  // The declared types let the numbers stand bare; only the two list references and the null for
  // activeLevelID have a kind byte.
  s.U8(9).I32(3).U8(9).I32(4).I32(0).U8(10).I32(0).I32(0).I32(0);
  s.U8(4).I32(3).Lps(nalo::kNrbfStringListClass).I32(3).Lps("_items").Lps("_size").Lps("_version");
  s.U8(6).U8(0).U8(0).U8(8).U8(8).U8(9).I32(5).I32(size).I32(0);
  s.U8(4).I32(4).Lps(nalo::kNrbfInt32ListClass).I32(3).Lps("_items").Lps("_size").Lps("_version");
  s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8).U8(9).I32(6).I32(0).I32(0);
  // The callback has to define id 5 here, or the reference in the list above points at nothing.
  writeArray(s);
  s.U8(15).I32(6).I32(0).U8(8);
  s.U8(11);
  return s.Bytes();
}

TEST(NrbfExtractor, AShortStreamCannotExpandIntoAHugeRecord) {
  // A list that claims 2^31-1 entries, all null, in a few bytes: the graph holds no slot for
  // them, and the record refuses to make them.
  std::string nulls =
      LevelsWithPassedArray(INT32_MAX, [](StreamBuilder& s) { s.U8(17).I32(5).I32(INT32_MAX).U8(14).I32(INT32_MAX); });
  // The caller's array takes 14 bytes: kind, id and length, then kind 14 with a four-byte count of
  // nulls.
  std::string error;
  auto graph = NrbfReader::Read(nulls, error);
  // Reading succeeds, since the run of nulls takes no room in the graph. FromGraph is the step
  // that would need a string for each entry.
  ASSERT_TRUE(graph) << error;
  EXPECT_TRUE(graph->Elements(*graph->Find(5)).empty());
  EXPECT_FALSE(nalo::GallerySaveData::FromGraph(*graph, error));
  EXPECT_NE(error.find("member 'passedLevels' takes the record past the"), std::string::npos) << error;

  // One long string referred to by every entry of a long list.
  const std::string longText(60000, 'x');
  // The stream holds the text once and 19,999 references of 5 bytes, about 160 KB. As a record it
  // would be 20,000 copies of 60,000 bytes, or 1.2 GB.
  std::string shared = LevelsWithPassedArray(20000, [&](StreamBuilder& s) {
    s.U8(17).I32(5).I32(20000).U8(6).I32(7).Lps(longText);
    for (int i = 1; i < 20000; ++i) s.U8(9).I32(7);
  });
  EXPECT_FALSE(nalo::GallerySaveData::Deserialize(shared, error));
  EXPECT_NE(error.find("member 'passedLevels' takes the record past the"), std::string::npos) << error;

  // The same string shared a few times is fine.
  std::string fewShares = LevelsWithPassedArray(
      3, [&](StreamBuilder& s) { s.U8(17).I32(5).I32(4).U8(6).I32(7).Lps(longText).U8(9).I32(7).U8(9).I32(7).U8(10); });
  auto levels = nalo::GallerySaveData::Deserialize(fewShares, error);
  ASSERT_TRUE(levels) << error;
  // The array has 4 slots and _size is 3, so the closing null is spare capacity and does not
  // become a fourth entry.
  EXPECT_EQ(levels->passedLevels, std::vector<std::string>(3, longText));
}

// The quick ASCII check lets text skip the full UTF-8 check: one byte past ASCII anywhere, in
// a word or in any of the tail's steps, must send it there.
TEST(NrbfFormat, TheAsciiCheckSeesAByteWithItsHighBitSetAtEveryPosition) {
  // Length 0 has no byte to look at and must still count as ASCII.
  for (std::size_t length = 0; length <= 24; ++length) {
    std::string text(length, 'a');
    EXPECT_TRUE(nalo::NrbfIsAscii(text)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      text[at] = '\x80';
      EXPECT_FALSE(nalo::NrbfIsAscii(text)) << "length " << length << ", at " << at;
      // Starting the view at the marked byte tries it as the first byte of a shorter text, from a
      // different start address.
      EXPECT_FALSE(nalo::NrbfIsAscii(std::string_view(text).substr(at))) << "from " << at;
      // Only one byte may be past ASCII at a time, or it would hide a later position that the
      // check misses.
      text[at] = 'a';
    }
  }
}

}  // namespace
