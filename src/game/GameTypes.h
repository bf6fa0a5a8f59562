#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes the cannon game's components and assets known by name, registers the fire clip's
// "FireInput" event and the game's shield mesh ("CannonShield").
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace nalo
