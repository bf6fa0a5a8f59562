#pragma once
// SplineGenerator: the component that holds a graph of generator modules (GeneratorModule.h)
// and rebuilds their output (meshes, placed objects) when refreshed. The modules live as long
// as the generator; the scene objects they make are children of the generator's object.
//
// The graph is built in code (the track's generators do it) and rebuilt on refresh: it is not a
// stored field. Module kinds: PathModules.h, ShapeModules.h, ExtrusionModules.h, MeshOutput.h,
// ObjectModules.h.

#include "engine/scene/Component.h"
#include "engine/splines/GeneratorModule.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SplineGenerator : public Component {
 public:
  static constexpr std::string_view TypeName = "SplineGenerator";

  // A new generator on a new object named `name`, under `parent` when given.
  static SplineGenerator& Create(std::string_view name, Transform* parent = nullptr);

  template <class T>
  T& AddModule() {
    auto module = std::make_unique<T>();
    T& added = *module;
    Adopt(std::move(module));
    return added;
  }
  // The first module of that kind and name, or null.
  template <class T>
  [[nodiscard]] T* FindModule(std::string_view name) const {
    for (const auto& m : modules_) {
      if (auto* typed = dynamic_cast<T*>(m.get()); typed != nullptr && m->name == name) return typed;
    }
    return nullptr;
  }
  // Unlinks the module from every other and frees it; a module of another generator, or null,
  // changes nothing.
  void DeleteModule(GeneratorModule* module);
  [[nodiscard]] bool Owns(const GeneratorModule* module) const;
  [[nodiscard]] size_t moduleCount() const { return modules_.size(); }
  [[nodiscard]] std::vector<GeneratorModule*> modules() const;
  // True for the objects the modules made (meshes, placed copies): tools that store the
  // generator's tree leave them out, since a refresh makes them again.
  [[nodiscard]] bool IsOutput(const GameObject& object) const;

  // Rebuilds every module, each once, inputs first.
  void RefreshAll();
  [[nodiscard]] unsigned NextPass() { return ++pass_; }
  // True while the generator's own object is being destroyed: modules then leave the objects
  // they made to that destruction.
  [[nodiscard]] bool tearingDown() const { return tearingDown_; }

 protected:
  void OnDestroy() override;

 private:
  void Adopt(std::unique_ptr<GeneratorModule> module);
  std::vector<std::unique_ptr<GeneratorModule>> modules_;
  unsigned pass_ = 0;
  bool tearingDown_ = false;
};

}  // namespace engine
