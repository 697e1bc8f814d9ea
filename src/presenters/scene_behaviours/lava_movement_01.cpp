/*
 * Scrolls three textures by one shared offset, which keeps them aligned. It comes from total time,
 * not frame steps: 3 s at 0.5 gives (0, 1.5).
 */
#include "presenters/scene_behaviours/lava_movement_01.h"

#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void LavaMovement_01::Update() {
  auto* renderer = sceneObject().ComponentOf<Renderer>();
  if (!renderer) return;
  const Vec2 offset{0, static_cast<float>(world().time().time) * scrollSpeed};
  for (const char* texture : {"_MainTex", "_Illum", "_BumpMap"}) renderer->material.textureOffsets[texture] = offset;
}

}  // namespace orvella
