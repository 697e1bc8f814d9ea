#pragma once
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;
class Surface;

// Where the presenter's panels stand (local UI positions).
namespace video_panels {
inline constexpr Vec3 kMenuShown{-9, 152, 0};
inline constexpr Vec3 kMenuHidden{-9, -199, 0};
inline constexpr Vec3 kVideoPanelShown{185, 243, 0};
inline constexpr Vec3 kVideoPanelHidden{1000, 243, 0};
inline constexpr Vec3 kFollowShown{-90, -11.1f, 8.4219f};
inline constexpr Vec3 kFollowParked{-90, 1389, 8.4219f};
inline constexpr Vec3 kFollowAway{-42.5f, 1389, 8.4219f};

// Half a turn about X, and the quarter turn back that hides the follow panel
// edge-on, as unnormalised quaternions.
inline constexpr Quat kFollowHalfTurn{90, 0, 0, 0};
inline constexpr Quat kFollowQuarterBack{90, 0, 0, -90};
}  // namespace video_panels

// Menu and video panels slide in 0.4 s after 0.5 s.
void SlidePanel(SceneObject* panel, Vec3 to);
// The follow panel slides in 0.1 s after 0.5 s.
void SlideFollowPanel(SceneObject* panel, Vec3 to);

// Show or hide an object that the scene may leave out.
void SetShown(SceneObject* object, bool shown);
void SetShown(Surface* surface, bool shown);

}  // namespace orvella
