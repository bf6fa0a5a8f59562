#include "progression/GallerySaveData.h"

#include "engine/base/Application.h"
#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfReader.h"
#include "serialization/NrbfWriter.h"
#include "serialization/ProgressFile.h"

#include <algorithm>

namespace nalo {
namespace {

using Member = NrbfWriter::Member;

// Member order is the declared field order, which is what the formatter writes.
constexpr Member kMembers[] = {
    {.name = "passedLevels", .type = NrbfBinaryType::SystemClass, .className = kNrbfStringListClass},
    {.name = "highscores", .type = NrbfBinaryType::SystemClass, .className = kNrbfInt32ListClass},
    {.name = "activeLevelIndex", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
    {.name = "activeLevelID", .type = NrbfBinaryType::String},
    {.name = "stage", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
    {.name = "checkpoint", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
    {.name = "totalPlayedLevelCount", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
};

// The class descriptions, which never change: computed once, copied on every save.
struct Descriptions {
  std::string root = NrbfWriter::ClassDescription(GallerySaveData::kClassName, kMembers);
  std::string stringList = NrbfWriter::ListDescription(kNrbfStringListClass, NrbfBinaryType::StringArray);
  std::string int32List =
      NrbfWriter::ListDescription(kNrbfInt32ListClass, NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32);
};

const Descriptions& Described() {
  static const Descriptions descriptions;
  return descriptions;
}

bool FitsTheFormat(const GallerySaveData& data, std::string& error) {
  if (data.passedLevels.size() > NrbfWriter::kMaxListSize || data.highscores.size() > NrbfWriter::kMaxListSize) {
    error = "the level progress has more list entries than the format can hold";
    return false;
  }
  auto tooLong = [](const std::string& s) { return s.size() > NrbfWriter::kMaxStringBytes; };
  if (tooLong(data.activeLevelID) || std::ranges::any_of(data.passedLevels, tooLong)) {
    error = "the level progress holds a string longer than the format can hold";
    return false;
  }
  return true;
}

}  // namespace

bool GallerySaveData::Serialize(std::string& out, std::string& error) const {
  if (!FitsTheFormat(*this, error)) return false;
  out.reserve(out.size() + 1024 + 16 * passedLevels.size() + 4 * highscores.size());
  NrbfWriter w(out);
  const int32_t root = w.NewId();
  const int32_t library = w.NewId();
  const int32_t passedList = w.NewId();
  const int32_t highscoreList = w.NewId();
  w.Header(root);
  w.Library(library, kNrbfTemplateLibrary);
  const Descriptions& described = Described();
  w.ClassWithMembersAndTypes(root, described.root, library);
  w.Reference(passedList);
  w.Reference(highscoreList);
  w.Int32(activeLevelIndex);
  w.SharedString(activeLevelID.empty() ? std::nullopt : std::optional<std::string_view>(activeLevelID));
  w.Int32(stage);
  w.Int32(checkpoint);
  w.Int32(totalPlayedLevelCount);

  const int32_t passedItems = w.NewId();
  const auto passedCount = static_cast<int32_t>(passedLevels.size());
  w.ListWithMembers(passedList, described.stringList, passedItems, passedCount);
  const int32_t highscoreItems = w.NewId();
  const auto highscoreCount = static_cast<int32_t>(highscores.size());
  w.ListWithMembers(highscoreList, described.int32List, highscoreItems, highscoreCount);
  w.StringArray(passedItems, passedLevels, NrbfWriter::ListCapacity(passedLevels.size()));
  w.Int32Array(highscoreItems, highscores, NrbfWriter::ListCapacity(highscores.size()));
  w.MessageEnd();
  return true;
}

std::optional<GallerySaveData> GallerySaveData::Deserialize(std::string_view bytes, std::string& error) {
  std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
  if (!graph) return std::nullopt;
  return FromGraph(*graph, error);
}

std::optional<GallerySaveData> GallerySaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  NrbfExtractor x(graph, error);
  const NrbfObject* root = x.RootClass(kClassName, kNrbfTemplateLibrarySimpleName);
  if (root == nullptr) return std::nullopt;
  GallerySaveData data;
  std::optional<std::string> activeLevelID;
  if (!x.StringList(*root, "passedLevels", data.passedLevels) || !x.Int32List(*root, "highscores", data.highscores) ||
      !x.Int32(*root, "activeLevelIndex", data.activeLevelIndex) || !x.String(*root, "activeLevelID", activeLevelID) ||
      !x.Int32(*root, "stage", data.stage) || !x.Int32(*root, "checkpoint", data.checkpoint) ||
      !x.Int32(*root, "totalPlayedLevelCount", data.totalPlayedLevelCount)) {
    return std::nullopt;
  }
  data.activeLevelID = std::move(activeLevelID).value_or(std::string());
  return data;
}

std::filesystem::path GallerySaveData::SavePath() { return engine::Application::PersistentDataPath() / kFileName; }

GallerySaveData GallerySaveData::LoadSettingsInternal() { return LoadProgressFile<GallerySaveData>(SavePath(), "level progress"); }

void GallerySaveData::SaveSettingsInternal(const GallerySaveData& saveData) { SaveProgressFile(SavePath(), saveData, "level progress"); }

}  // namespace nalo
