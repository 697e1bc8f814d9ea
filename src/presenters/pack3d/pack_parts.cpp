/*
 * Finds a tagged part within one pack by climbing to the pack's root and searching down from
 * there.
 */
#include "presenters/pack3d/pack_parts.h"

#include "platform/engine/scene_object.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"

namespace orvella {
namespace {

// Stops just below the presenter's object, so another pack under the same template is not
// searched.
SceneObject& PackRoot(SceneObject& part) {
  SceneObject* root = &part;
  for (SceneObject* up = root->parent(); up && !up->ComponentOf<CloudRecoTrackable3DPackEventHandler>();
       up = up->parent())
    root = up;
  return *root;
}

SceneObject* FindActiveTagged(SceneObject& object, std::string_view tag) {
  // An inactive object hides its whole subtree from the search.
  if (!object.activeInTree()) return nullptr;
  if (object.tag() == tag) return &object;
  for (SceneObject* child : object.children())
    if (SceneObject* found = FindActiveTagged(*child, tag)) return found;
  return nullptr;
}

}  // namespace

SceneObject* FindPackPart(SceneObject& part, std::string_view tag) {
  return FindActiveTagged(PackRoot(part), tag);
}

}  // namespace orvella
