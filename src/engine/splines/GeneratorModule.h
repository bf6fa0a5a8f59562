#pragma once
// GeneratorModule: one node of a SplineGenerator's graph. A module has numbered input slots;
// each slot takes links from the outputs of other modules (several per slot; an output may feed
// many inputs). Refreshing a module refreshes what feeds it first, then rebuilds its output.
// Modules belong to their generator: create them with SplineGenerator::AddModule, never alone.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class SplineGenerator;

class GeneratorModule {
 public:
  virtual ~GeneratorModule() = default;
  GeneratorModule(const GeneratorModule&) = delete;
  GeneratorModule& operator=(const GeneratorModule&) = delete;

  std::string name;  // how other tools find a shared module ("Main Spline")

  [[nodiscard]] virtual std::string_view kind() const = 0;
  [[nodiscard]] virtual int inputSlotCount() const { return 0; }

  // Links `from`'s output to input slot `slot`. Linking the same pair again changes nothing;
  // a slot out of range or a link to itself is refused (false).
  bool Link(GeneratorModule& from, int slot);
  void Unlink(const GeneratorModule& from);
  [[nodiscard]] std::span<GeneratorModule* const> Inputs(int slot) const;
  [[nodiscard]] size_t linkCount() const;

  // Rebuilds the output after refreshing the modules that feed it (each once per refresh).
  void Refresh();
  [[nodiscard]] SplineGenerator& generator() const { return *generator_; }
  // The scene object this module made for its output (rebuilt on refresh, not stored), or null.
  [[nodiscard]] virtual GameObject* madeObject() const { return nullptr; }

 protected:
  GeneratorModule() = default;
  virtual void Build() = 0;
  // The first input of a slot that has the wanted output, or null.
  template <class T>
  [[nodiscard]] T* FirstInput(int slot) const {
    for (GeneratorModule* m : Inputs(slot)) {
      if (auto* typed = dynamic_cast<T*>(m)) return typed;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> AllInputs(int slot) const {
    std::vector<T*> out;
    for (GeneratorModule* m : Inputs(slot)) {
      if (auto* typed = dynamic_cast<T*>(m)) out.push_back(typed);
    }
    return out;
  }

 private:
  friend class SplineGenerator;
  void RefreshAt(unsigned pass);
  SplineGenerator* generator_ = nullptr;
  std::vector<std::vector<GeneratorModule*>> inputs_;
  unsigned builtPass_ = 0;
  bool building_ = false;
};

}  // namespace engine
