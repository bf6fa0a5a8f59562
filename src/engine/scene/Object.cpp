/*
 * Keeps the single table of slots behind all handles. An object takes a slot in its constructor
 * and gives it back through Retire, at the latest in its destructor. Freed slots are reused before
 * the table grows, the last one freed first.
 */
#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: it is the null handle
  std::vector<uint32_t> freeSlots;
  int live = 0;
  int64_t nextInstanceId = 1;
};

// Built on first call, so it is ready even for objects constructed during static initialisation.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() : id_(ObjectTable::Register(this)), instanceId_(TheTable().nextInstanceId++) {}

Object::~Object() { Retire(); }

// Clearing id_ makes a second call do nothing, so the destructor of an object retired earlier does
// not free its slot twice.
void Object::Retire() {
  if (id_.index == 0) return;
  ObjectTable::Unregister(id_);
  id_ = {};
}

Object* ObjectTable::Resolve(ObjectId id) {
  const Table& table = TheTable();
  if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  // If slot 5 is freed at generation 1 it moves to 2, and an old handle {5, 1} no longer matches.
  return slot.generation == id.generation ? slot.object : nullptr;
}

int ObjectTable::LiveCount() { return TheTable().live; }

int64_t ObjectTable::MadeCount() { return TheTable().nextInstanceId - 1; }

ObjectId ObjectTable::Register(Object* object) {
  Table& table = TheTable();
  uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = object;
  ++table.live;
  return {index, table.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  Table& table = TheTable();
  assert(id.index != 0 && id.index < table.slots.size());
  Slot& slot = table.slots[id.index];
  slot.object = nullptr;
  ++slot.generation;
  table.freeSlots.push_back(id.index);
  --table.live;
}

}  // namespace engine
