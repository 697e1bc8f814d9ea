#pragma once
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;

// Where the camera view's widgets stand on the 1080 x 1920 portrait UI
// layer (platform/render/ui_layer.h: origin at the centre, y up). The
// presenters slide their panels between fixed places; the widgets inside a
// panel are placed so that the panel's shown place puts them on the screen
// and its hidden place puts them off it.
namespace screen_layout {

// The top row: main menu at the left, home in the middle, push at the right.
inline constexpr Vec3 kHomeButton{-150, 860, 0};

// The action bar: its six buttons (slots 0 to 5) in a row just above the
// camera menu's bottom row while the menu panel is shown, below the
// screen's edge while it is hidden.
Vec3 ActionBarSlot(int index);

// In the follow panel: its video above a row of its four buttons.
inline constexpr Vec3 kFollowSurface{90, 150, 0};
Vec3 FollowButtonSlot(int index);

}  // namespace screen_layout

// A presenter's count-down hint in the upper half: its text over its stop
// button.
void PlaceStartHint(SceneObject& hint, SceneObject& text, SceneObject& stopButton);

// A button's caption: a label on the button's own object.
void Caption(SceneObject& button, const char* text);

// The scanning frame: four corner brackets around the middle of the
// screen, drawn by an image on `frame`.
void AddScanFrame(SceneObject& frame);

}  // namespace orvella
