#pragma once
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;

// Where a model presenter's panels stand (local UI positions). The menu
// panel shares its places with the video presenter's (video_panels.h).
namespace model_panels {
inline constexpr Vec3 kPanel3DShown{-212, -837, 0};
inline constexpr Vec3 kPanel3DHidden{601, -837, 0};
inline constexpr Vec3 kAudioGuideHintShown{-12, 90.8f, 0};
inline constexpr Vec3 kAudioGuideHintAway{802, 90.8f, 0};
}  // namespace model_panels

// The menu and 3D panels slide into view, or out of it (0.4 s after 0.5 s).
void SlideModelPanelsIn(SceneObject* menu, SceneObject* panel3D);
void SlideModelPanelsOut(SceneObject* menu, SceneObject* panel3D);

}  // namespace orvella
