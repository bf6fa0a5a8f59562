#pragma once
// The animation classes for data files: AnimationClip and AnimatorController assets, Animator
// and ClipPlayer components.

namespace engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
