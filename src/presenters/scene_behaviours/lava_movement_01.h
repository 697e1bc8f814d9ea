#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Scrolls the textures of its renderer's material: every frame the offset
// of "_MainTex", "_Illum" and "_BumpMap" is (0, time x scrollSpeed).
class LavaMovement_01 : public Component {
 public:
  float scrollSpeed = 0.5f;  // texture heights per second

  void Update() override;
};

}  // namespace orvella
