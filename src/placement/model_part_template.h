#pragma once
#include <optional>
#include <string>

#include "platform/bundle/object_template.h"

namespace orvella {

class SceneObject;

// The path of child names from `root` down to `object` ("" for the root
// itself), or none when `object` is not below `root`.
std::optional<std::string> PathBelow(const SceneObject& root, const SceneObject& object);

// The part of an asset's template at `path` (as PathBelow gives it) as a
// template of its own, for a copy of that part alone. Fields that name
// objects inside the part keep them, by their paths from the part; a field
// naming anything outside it is left out, so the copy keeps that field's
// default rather than a link to nothing. None when no object lies there.
std::optional<ObjectTemplate> PartOfTemplate(const ObjectTemplate& asset, const std::string& path);

}  // namespace orvella
