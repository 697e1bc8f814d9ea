#pragma once
#include <set>
#include <string>

#include "platform/engine/world.h"

namespace orvella {

// The shadings materials can name, per app: the engine's own two, "Standard"
// and "Standard (Specular setup)", and those that scenes and bundles bring.
class ShaderCatalogue {
 public:
  static ShaderCatalogue& Of(World& world) { return world.ClassState<ShaderCatalogue>(); }

  void Add(std::string name) { names_.insert(std::move(name)); }
  bool Has(const std::string& name) const { return names_.count(name) != 0; }

 private:
  std::set<std::string> names_{"Standard", "Standard (Specular setup)"};
};

}  // namespace orvella
