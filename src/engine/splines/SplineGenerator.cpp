/*
 * Owns a graph of modules and drives their refreshes. Adopt takes ownership of a module and ties
 * it to this generator, DeleteModule cuts the links to a module before freeing it, and RefreshAll
 * walks the list under one pass number.
 */
#include "engine/splines/SplineGenerator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SplineGenerator& SplineGenerator::Create(std::string_view name, Transform* parent) {
  GameObject& object = World::Current().CreateObject(std::string(name));
  if (parent != nullptr) object.transform().SetParent(parent, false);
  return *object.AddComponent<SplineGenerator>();
}

void SplineGenerator::Adopt(std::unique_ptr<GeneratorModule> module) {
  module->generator_ = this;
  module->inputs_.resize(static_cast<size_t>(module->inputSlotCount()));
  modules_.push_back(std::move(module));
}

void SplineGenerator::DeleteModule(GeneratorModule* module) {
  if (!Owns(module)) return;
  // Done while the module is still alive, so that no other module is left linked to it after the
  // erase.
  for (const auto& m : modules_) m->Unlink(*module);
  modules_.erase(std::find_if(modules_.begin(), modules_.end(), [module](const auto& m) { return m.get() == module; }));
}

bool SplineGenerator::Owns(const GeneratorModule* module) const {
  return module != nullptr &&
         std::any_of(modules_.begin(), modules_.end(), [module](const auto& m) { return m.get() == module; });
}

std::vector<GeneratorModule*> SplineGenerator::modules() const {
  std::vector<GeneratorModule*> out;
  out.reserve(modules_.size());
  for (const auto& m : modules_) out.push_back(m.get());
  return out;
}

bool SplineGenerator::IsOutput(const GameObject& object) const {
  return std::any_of(modules_.begin(), modules_.end(), [&](const auto& m) { return m->madeObject() == &object; });
}

void SplineGenerator::RefreshAll() {
  const unsigned pass = NextPass();
  for (const auto& m : modules_) m->RefreshAt(pass);
}

void SplineGenerator::OnDestroy() {
  // Set before the modules are freed, because they look at tearingDown() to decide whether the
  // objects they made are theirs to destroy.
  tearingDown_ = true;
  modules_.clear();
}

}  // namespace engine
