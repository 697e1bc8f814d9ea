/*
 * Switches renderers and colliders together, so what is hidden also stops being hit by Raycast,
 * and journals one line for the root, however many components it reached.
 */
#include "platform/engine/render_switch.h"

#include "platform/engine/collider.h"
#include "platform/engine/journal.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void SetRenderersInTree(SceneObject& root, bool on) {
  for (Renderer* r : root.ComponentsInChildren<Renderer>(true)) r->SetEnabled(on);
  for (Collider* c : root.ComponentsInChildren<Collider>(true)) c->SetEnabled(on);
  root.world().journal().Record(channel::kRender, root.Path() + (on ? " on" : " off"));
}

}  // namespace orvella
