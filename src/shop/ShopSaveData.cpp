#include "shop/ShopSaveData.h"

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
    {.name = "coins", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int64},
    {.name = "unlockedItems", .type = NrbfBinaryType::SystemClass, .className = kNrbfStringListClass},
    {.name = "equippedItems", .type = NrbfBinaryType::SystemClass, .className = kNrbfStringListClass},
    {.name = "nextFreeUnlock", .type = NrbfBinaryType::String},
    {.name = "nextFreeUnlockProgress", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
};

// The class descriptions, which never change: computed once, copied on every save.
struct Descriptions {
  std::string root = NrbfWriter::ClassDescription(ShopSaveData::kClassName, kMembers);
  std::string stringList = NrbfWriter::ListDescription(kNrbfStringListClass, NrbfBinaryType::StringArray);
};

const Descriptions& Described() {
  static const Descriptions descriptions;
  return descriptions;
}

bool FitsTheFormat(const ShopSaveData& data, std::string& error) {
  if (data.unlockedItems.size() > NrbfWriter::kMaxListSize || data.equippedItems.size() > NrbfWriter::kMaxListSize) {
    error = "the shop record has more list entries than the format can hold";
    return false;
  }
  auto tooLong = [](const std::string& s) { return s.size() > NrbfWriter::kMaxStringBytes; };
  if ((data.nextFreeUnlock && tooLong(*data.nextFreeUnlock)) || std::ranges::any_of(data.unlockedItems, tooLong) ||
      std::ranges::any_of(data.equippedItems, tooLong)) {
    error = "the shop record holds a string longer than the format can hold";
    return false;
  }
  return true;
}

}  // namespace

bool ShopSaveData::Serialize(std::string& out, std::string& error) const {
  if (!FitsTheFormat(*this, error)) return false;
  out.reserve(out.size() + 1024 + 16 * (unlockedItems.size() + equippedItems.size()));
  NrbfWriter w(out);
  const int32_t root = w.NewId();
  const int32_t library = w.NewId();
  const int32_t unlockedList = w.NewId();
  const int32_t equippedList = w.NewId();
  w.Header(root);
  w.Library(library, kNrbfTemplateLibrary);
  const Descriptions& described = Described();
  w.ClassWithMembersAndTypes(root, described.root, library);
  w.Int64(coins);
  w.Reference(unlockedList);
  w.Reference(equippedList);
  w.SharedString(nextFreeUnlock);
  w.Int32(nextFreeUnlockProgress);

  // Two empty lists share the one empty array, as the standard library's lists do.
  const int32_t unlockedItemsId = w.NewId();
  const bool shareEmpty = unlockedItems.empty() && equippedItems.empty();
  const auto unlockedCount = static_cast<int32_t>(unlockedItems.size());
  w.ListWithMembers(unlockedList, described.stringList, unlockedItemsId, unlockedCount);
  const int32_t equippedItemsId = shareEmpty ? unlockedItemsId : w.NewId();
  w.ListWithId(equippedList, unlockedList, equippedItemsId, static_cast<int32_t>(equippedItems.size()));
  w.StringArray(unlockedItemsId, unlockedItems, NrbfWriter::ListCapacity(unlockedItems.size()));
  if (!shareEmpty) {
    w.StringArray(equippedItemsId, equippedItems, NrbfWriter::ListCapacity(equippedItems.size()));
  }
  w.MessageEnd();
  return true;
}

std::optional<ShopSaveData> ShopSaveData::Deserialize(std::string_view bytes, std::string& error) {
  std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
  if (!graph) return std::nullopt;
  return FromGraph(*graph, error);
}

std::optional<ShopSaveData> ShopSaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  NrbfExtractor x(graph, error);
  const NrbfObject* root = x.RootClass(kClassName, kNrbfTemplateLibrarySimpleName);
  if (root == nullptr) return std::nullopt;
  ShopSaveData data;
  if (!x.Int64(*root, "coins", data.coins) || !x.StringList(*root, "unlockedItems", data.unlockedItems) ||
      !x.StringList(*root, "equippedItems", data.equippedItems) ||
      !x.String(*root, "nextFreeUnlock", data.nextFreeUnlock) ||
      !x.Int32(*root, "nextFreeUnlockProgress", data.nextFreeUnlockProgress)) {
    return std::nullopt;
  }
  return data;
}

std::filesystem::path ShopSaveData::SavePath() { return engine::Application::PersistentDataPath() / kFileName; }

ShopSaveData ShopSaveData::LoadSettingsInternal() { return LoadProgressFile<ShopSaveData>(SavePath(), "shop progress"); }

void ShopSaveData::SaveSettingsInternal(const ShopSaveData& saveData) { SaveProgressFile(SavePath(), saveData, "shop progress"); }

}  // namespace nalo
