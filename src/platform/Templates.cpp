/*
 * Keeps one process-wide map from name to factory function, and builds an object by looking its
 * name up and running the factory on the given parent.
 */
#include "platform/Templates.h"

#include <map>

#include "platform/Log.h"

namespace hg {

namespace {
std::map<std::string, TemplateFactory, std::less<>>& Registry() {
  // std::less<> lets find take a string_view without building a std::string.
  static std::map<std::string, TemplateFactory, std::less<>> registry;
  return registry;
}
}  // namespace

void RegisterTemplate(std::string name, TemplateFactory factory) { Registry()[std::move(name)] = std::move(factory); }

bool HasTemplate(std::string_view name) { return Registry().find(name) != Registry().end(); }

SceneObject* Instantiate(std::string_view name, SceneObject& parent) {
  const auto it = Registry().find(name);
  // An empty std::function throws when called, so it counts as missing.
  if (it == Registry().end() || !it->second) {
    LogWarning("no object template named " + std::string(name));
    return nullptr;
  }
  return &it->second(parent);
}

void ClearTemplates() { Registry().clear(); }

}  // namespace hg
