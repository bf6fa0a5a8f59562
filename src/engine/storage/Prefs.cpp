/*
 * Forwards static calls to one current PreferenceStore, held as a plain pointer that this code
 * does not own. SetCurrent must supply a store before any other call, and the store must outlive
 * its use here.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/PreferenceStore.h"

#include <cassert>

namespace engine {
namespace {

// Returns a reference to the pointer itself, so SetCurrent can assign through it while Store reads
// it.
PreferenceStore*& Current() {
  static PreferenceStore* current = nullptr;
  return current;
}

PreferenceStore& Store() {
  assert(Current() != nullptr && "no engine owns a preference store");
  return *Current();
}

}  // namespace

void Prefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }
// Null is accepted here and leaves no current store; the other calls then fail the assert in
// Store.
void Prefs::SetCurrent(PreferenceStore* store) { Current() = store; }

}  // namespace engine
