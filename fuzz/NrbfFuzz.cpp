// libFuzzer target for everything that reads a progress file: the generic reader, both
// records' extraction, the direct way (which must agree with the graph), and the writer on
// whatever was accepted, which must read back to the same record. A refusal must say where; anything else that goes wrong aborts.

#include "progression/GallerySaveDataSchema.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveDataSchema.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

template <class Record>
void CheckRecord(const nalo::NrbfGraph& graph) {
  std::string error;
  std::optional<Record> record = Record::FromGraph(graph, error);
  if (!record) {
    Require(error.find("at byte offset") != std::string::npos);
    return;
  }
  std::string bytes;
  Require(record->Serialize(bytes, error));
  std::optional<Record> again = Record::Deserialize(bytes, error);
  Require(again.has_value() && *again == *record);
}

// The direct way may only take what the object graph takes, with the same record.
template <class Record, class Schema>
void CheckDirect(const Schema& schema, std::string_view bytes, const std::optional<nalo::NrbfGraph>& graph) {
  Record direct;
  if (!schema.ReadDirect(bytes, direct)) return;
  Require(graph.has_value());
  std::string error;
  std::optional<Record> viaGraph = Record::FromGraph(*graph, error);
  Require(viaGraph.has_value() && *viaGraph == direct);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<nalo::NrbfGraph> graph = nalo::NrbfReader::Read(bytes, error);
  CheckDirect<nalo::GallerySaveData>(nalo::GallerySaveDataSchema(), bytes, graph);
  CheckDirect<nalo::ShopSaveData>(nalo::ShopSaveDataSchema(), bytes, graph);
  if (!graph) {
    Require(error.find("at byte offset") != std::string::npos);
    return 0;
  }
  CheckRecord<nalo::GallerySaveData>(*graph);
  CheckRecord<nalo::ShopSaveData>(*graph);
  return 0;
}
