#pragma once
// The tween library's classes for data files: the EaseCurve asset and the TweenPlayer component.

namespace engine {

class TypeRegistry;

void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
