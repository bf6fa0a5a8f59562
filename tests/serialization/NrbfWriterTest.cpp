/*
 * Checks the bytes the writer produces and the size limits it shares with the reader. Most tests
 * serialize a record and read it back, either as a record or as an object graph when ids,
 * capacities or nulls matter. Where the exact encoding counts, the stream itself is searched for
 * the expected bytes, so a change to the order of records or to the padding shows up here even if
 * the round trip still works.
 */
#include "progression/GallerySaveData.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfReader.h"
#include "serialization/NrbfWriter.h"
#include "shop/ShopSaveData.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

std::string Serialized(const nalo::GallerySaveData& data) {
  std::string bytes, error;
  EXPECT_TRUE(data.Serialize(bytes, error)) << error;
  return bytes;
}

nalo::GallerySaveData ReadBack(const std::string& bytes) {
  std::string error;
  auto data = nalo::GallerySaveData::Deserialize(bytes, error);
  EXPECT_TRUE(data) << error;
  // After a failed read the caller gets an empty record, so its comparisons still run and do not
  // touch an empty optional.
  return data.value_or(nalo::GallerySaveData{});
}

// The writer and the reader share one bound (NrbfLimits.h): what one takes the other takes, and
// what one refuses the other refuses with the same sentence.
TEST(NrbfLimits, TheWriterTakesARecordAtTheBoundAndBothRefuseOneByteMore) {
  // 64 references to one long string and a 64-byte id: exactly the bound once read.
  const std::size_t copies = 64, idBytes = 64;
  // A list entry counts as its text plus the std::string that holds it, the id as its text alone.
  // So 64 * (longBytes + sizeof(std::string)) + 64 comes to the bound.
  const std::size_t longBytes = (nalo::kNrbfMaxRecordBytes - idBytes) / copies - sizeof(std::string);
  nalo::GallerySaveData atBound;
  atBound.passedLevels.assign(copies, std::string(longBytes, 'L'));
  atBound.activeLevelID = std::string(idBytes, 'Z');
  const std::string stream = Serialized(atBound);
  EXPECT_EQ(ReadBack(stream), atBound);

  nalo::GallerySaveData over = atBound;
  // The error must name activeLevelID, the member that crosses the bound, although the list takes
  // up nearly all of it.
  over.activeLevelID += 'Z';
  std::string bytes, writeError;
  EXPECT_FALSE(over.Serialize(bytes, writeError));
  EXPECT_EQ(writeError, nalo::NrbfRecordTooLarge("activeLevelID"));
  EXPECT_TRUE(bytes.empty());

  // The same record as a stream, made by lengthening the id in the stream at the bound.
  std::string longer = stream;
  // The id is found by its length byte and text. 64 and 65 are both below 128, so the length stays
  // a single byte and the stream can be edited in place.
  const std::size_t id = longer.find(std::string(1, char(idBytes)) + std::string(idBytes, 'Z'));
  ASSERT_NE(id, std::string::npos);
  longer.replace(id, 1 + idBytes, std::string(1, char(idBytes + 1)) + std::string(idBytes + 1, 'Z'));
  std::string readError;
  EXPECT_FALSE(nalo::GallerySaveData::Deserialize(longer, readError));
  // The reader knows where it stopped and adds that to the writer's sentence.
  EXPECT_TRUE(readError.starts_with(writeError + ", at byte offset ")) << readError;

  // Bytes that are not UTF-8 count as the replacement characters they are written as.
  nalo::GallerySaveData replaced = atBound;
  // An ff byte is written as a replacement character of three bytes: 21 of them and one 'a' make
  // 63 + 1 = 64, still at the bound. The 22 tried next make 66.
  replaced.activeLevelID = std::string(idBytes / 3, '\xff') + std::string(idBytes % 3, 'a');
  EXPECT_EQ(ReadBack(Serialized(replaced)).activeLevelID.size(), idBytes);
  replaced.activeLevelID = std::string(idBytes / 3 + 1, '\xff');
  EXPECT_FALSE(replaced.Serialize(bytes, writeError));
}

TEST(NrbfLimits, AStreamOverTheBoundIsRefusedByBothWithTheSameSentence) {
  nalo::GallerySaveData many;
  many.highscores.assign(std::size_t(1) << 24, 7);  // an array of 64 MiB, and the rest of the stream
  std::string bytes, writeError;
  EXPECT_FALSE(many.Serialize(bytes, writeError));
  EXPECT_TRUE(writeError.starts_with("the stream is ")) << writeError;
  // The exact size depends on the records around the array, so it is taken from the message;
  // stoull stops at the first character that is no digit.
  const std::size_t size = std::stoull(writeError.substr(std::string("the stream is ").size()));
  EXPECT_EQ(writeError, nalo::NrbfStreamTooLarge(size));

  std::string readError;
  // Zeros are no valid stream, so getting the size message at offset 0 shows that the length is
  // checked before the content.
  const std::string tooLong(size, '\0');
  EXPECT_FALSE(nalo::NrbfReader::Read(tooLong, readError));
  EXPECT_EQ(readError, writeError + ", at byte offset 0");
}

TEST(NrbfWriter, StringLengthsRoundTripAcrossEverySevenBitBoundary) {
  // The length prefix grows by a byte at 128, 16384 and 2097152, so both sides of each step are
  // tried.
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u}) {
    nalo::GallerySaveData data;
    data.activeLevelID = std::string(length, 'a');
    data.passedLevels = {std::string(length, 'b'), "é日本😀"};
    data.highscores = {INT32_MIN, INT32_MAX};
    EXPECT_EQ(ReadBack(Serialized(data)), data) << length;
  }
  std::string out;
  nalo::NrbfWriter(out).SharedString(std::string(128, 'x'));
  EXPECT_EQ(out.substr(5, 2), "\x80\x01");  // after the kind and the id: 128 as 7-bit groups
}

TEST(NrbfWriter, ListsGrowByDoublingAndPadWithTheShortestNullRecords) {
  // Room goes 0, 4, 8 and on by doubling, and the rest is filled with nulls. One null is 0a, up to
  // 255 are 0d with a one-byte count, more are 0e with four bytes: 1024 - 513 = 511 is ff 01 00
  // 00. That row gives its length because the text holds zero bytes.
  struct Case {
    std::size_t size;
    int32_t capacity;
    std::string padding;  // the null records after the entries
  } cases[] = {
      {0, 0, ""}, {1, 4, "\x0d\x03"}, {3, 4, "\x0a"},
      {4, 4, ""}, {5, 8, "\x0d\x03"}, {513, 1024, std::string("\x0e\xff\x01\x00\x00", 5)},
  };
  for (const Case& c : cases) {
    nalo::GallerySaveData data;
    for (std::size_t i = 0; i < c.size; ++i) {
      data.passedLevels.push_back("L" + std::to_string(i));
      data.highscores.push_back(static_cast<int32_t>(i));
    }
    const std::string bytes = Serialized(data);
    std::string error;
    auto graph = nalo::NrbfReader::Read(bytes, error);
    ASSERT_TRUE(graph) << error;
    const nalo::NrbfObject* passed = graph->Find(5);
    const nalo::NrbfObject* scores = graph->Find(6);
    ASSERT_TRUE(passed && scores);
    EXPECT_EQ(passed->length, c.capacity) << c.size;
    EXPECT_EQ(scores->length, c.capacity) << c.size;
    const std::string last = c.size ? "L" + std::to_string(c.size - 1) : "";
    // The last entry, its padding and the 0f that opens the scores array must stand side by side,
    // so a longer or split run of nulls is caught.
    const std::string tail = std::string(1, static_cast<char>(last.size())) + last + c.padding + "\x0f";
    if (c.size) {
      EXPECT_NE(bytes.find(tail), std::string::npos) << c.size;
    }
    EXPECT_EQ(ReadBack(bytes), data) << c.size;
  }
}

TEST(NrbfWriter, WritesAnEqualStringOnceAndRefersToItAfterwards) {
  nalo::ShopSaveData shop;
  shop.unlockedItems = {"hat_crown", "hat_crown", "skin"};
  shop.equippedItems = {"skin", "hat_crown"};
  shop.nextFreeUnlock = "hat_crown";
  std::string bytes, error;
  ASSERT_TRUE(shop.Serialize(bytes, error)) << error;
  // The first and the last place found are the same, so the text stands in the stream once.
  EXPECT_EQ(bytes.find("hat_crown"), bytes.rfind("hat_crown"));
  auto back = nalo::ShopSaveData::Deserialize(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, shop);
}

TEST(NrbfWriter, TextThatIsNotUtf8IsStoredAsReplacementCharacters) {
  nalo::GallerySaveData data;
  // Here ff can never occur in UTF-8, and c3 opens a two-byte character that the end cuts off. The
  // literals are split because "\xffb" would be read as one longer escape.
  data.activeLevelID =
      "a\xff"
      "b\xc3";
  data.passedLevels = {"ok", "\xed\xa0\x80"};  // a lone surrogate
  nalo::GallerySaveData back = ReadBack(Serialized(data));
  EXPECT_EQ(back.activeLevelID,
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
  // Each of the three bytes is replaced on its own, giving three characters and not one.
  EXPECT_EQ(back.passedLevels[1], "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(NrbfWriter, AnEmptyActiveLevelIsStoredAsNull) {
  std::string error;
  const std::string bytes = Serialized(nalo::GallerySaveData{});
  auto graph = nalo::NrbfReader::Read(bytes, error);
  ASSERT_TRUE(graph) << error;
  // The member must be there and hold a null; reading the record back could not tell that from an
  // empty string.
  const nalo::NrbfValue* active = graph->Member(*graph->Root(), "activeLevelID");
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->kind, nalo::NrbfValue::Kind::Null);
}

}  // namespace
