/*
 * Stores the links between graph nodes and rebuilds them in dependency order. Refresh takes a new
 * pass number from the generator, and RefreshAt carries it up through the inputs before calling
 * Build, so Build reads finished inputs. Links are plain pointers without ownership: a module must
 * be unlinked before it is destroyed.
 */
#include "engine/splines/GeneratorModule.h"

#include "engine/splines/SplineGenerator.h"

#include <algorithm>

namespace engine {

bool GeneratorModule::Link(GeneratorModule& from, int slot) {
  if (slot < 0 || slot >= inputSlotCount() || &from == this) return false;
  // The slot count is virtual, so the lists are sized here and not in the base constructor.
  inputs_.resize(static_cast<size_t>(inputSlotCount()));
  auto& links = inputs_[static_cast<size_t>(slot)];
  if (std::find(links.begin(), links.end(), &from) == links.end()) links.push_back(&from);
  return true;
}

void GeneratorModule::Unlink(const GeneratorModule& from) {
  for (auto& links : inputs_) links.erase(std::remove(links.begin(), links.end(), &from), links.end());
}

std::span<GeneratorModule* const> GeneratorModule::Inputs(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= inputs_.size()) return {};
  // The span views the stored list, so a later Link or Unlink can invalidate it.
  return inputs_[static_cast<size_t>(slot)];
}

size_t GeneratorModule::linkCount() const {
  size_t count = 0;
  for (const auto& links : inputs_) count += links.size();
  return count;
}

void GeneratorModule::Refresh() { RefreshAt(generator_->NextPass()); }

void GeneratorModule::RefreshAt(unsigned pass) {
  // A loop in the graph is a designer's mistake: the module on it builds with what it has.
  if (builtPass_ == pass || building_) return;
  building_ = true;
  for (const auto& links : inputs_) {
    for (GeneratorModule* m : links) m->RefreshAt(pass);
  }
  Build();
  builtPass_ = pass;
  building_ = false;
}

}  // namespace engine
