#pragma once
// Object templates by name: a registry of factory functions that build a ready object
// under a given parent ("BunnyObject", effect and item objects...).
#include <functional>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace hg {

using TemplateFactory = std::function<SceneObject&(SceneObject& parent)>;

// Registers (or replaces) the template of that name.
void RegisterTemplate(std::string name, TemplateFactory factory);
bool HasTemplate(std::string_view name);
// Builds the template under `parent`; an unknown name is a warning and gives nullptr.
SceneObject* Instantiate(std::string_view name, SceneObject& parent);
void ClearTemplates();

}  // namespace hg
