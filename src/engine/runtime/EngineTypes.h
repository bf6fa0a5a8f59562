#pragma once
// The engine's own component and asset classes, registered when the engine starts. Each engine
// folder that brings classes for data files (physics, render, ...) has its RegisterXTypes; this
// is the one place above them all that calls every one.

namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
