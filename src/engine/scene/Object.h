#pragma once
// The base of everything a handle can point at (scene objects and components), and the table
// that handles look their objects up in.
//
// A handle is a slot index plus the slot's generation. Freeing an object bumps its slot's
// generation, so every handle to it reads empty from then on, and a reused slot never answers
// an old handle. Everything runs on the main thread; the table needs no locking.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] ObjectId id() const { return id_; }
  // Unique for the whole run, never reused (unlike slot indexes).
  [[nodiscard]] int64_t instanceId() const { return instanceId_; }

  // True from the moment Destroy was asked for (the object still exists until the end of the
  // frame, and its handles still read it until then).
  [[nodiscard]] bool isDestroyRequested() const { return destroyRequested_; }
  // True once the object is destroyed (its handles read empty; it is freed at the frame's end).
  [[nodiscard]] bool isRetired() const { return id_.index == 0; }

 private:
  friend class World;
  // Makes every handle to this object read empty, ahead of freeing it.
  void Retire();

  ObjectId id_;
  int64_t instanceId_;
  bool destroyRequested_ = false;
};

// The live objects by handle.
class ObjectTable {
 public:
  [[nodiscard]] static Object* Resolve(ObjectId id);
  [[nodiscard]] static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
  [[nodiscard]] static int LiveCount();
  // Objects (scene objects and components) made since start-up; it only grows.
  [[nodiscard]] static int64_t MadeCount();

 private:
  friend class Object;
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
};

}  // namespace engine
