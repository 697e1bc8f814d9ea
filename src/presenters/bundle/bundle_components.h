#pragma once

namespace orvella {

class ComponentRegistry;
class World;

// The fixed list of the system's classes a model bundle may carry, with the
// fields a bundle may set on each. orvella-pack checks bundles against the
// same list.
void RegisterBundleComponents(ComponentRegistry& registry);

// The list for bundles opened in `world`, made on first use.
const ComponentRegistry& BundleComponentsOf(World& world);

}  // namespace orvella
