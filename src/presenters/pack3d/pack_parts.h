#pragma once
#include <string_view>

namespace orvella {

class SceneObject;

// Tags of the parts a pack's model carries.
inline constexpr const char* kLidTag = "3DModel1";
inline constexpr const char* kBoxTag = "3DModel2";
inline constexpr const char* kLooseLidTag = "3DModel";
inline constexpr const char* kFXManagerTag = "FXManager";

// The active object tagged `tag` in the pack that `part` belongs to (the
// part itself or its topmost ancestor below the presenter's template), or
// none. Packs of earlier sightings stay below the template; a look-up over
// the whole scene would find their parts first.
SceneObject* FindPackPart(SceneObject& part, std::string_view tag);

}  // namespace orvella
