#pragma once
#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace orvella {

// How the frame shows what has no picture or size of its own. Sizes of UI
// widgets are in UI-layer units (ui_layer.h), before the object's scale.
namespace frame_looks {

// The camera image while the camera shows nothing.
inline constexpr Color kNoCameraImage{0.5f, 0.5f, 0.5f, 1};
// A video surface whose player has handed over no picture yet.
inline constexpr Color kNoVideoFrame{0.08f, 0.08f, 0.1f, 1};
// A button without an image of its own is a dark plate under its label,
// widened to hold a long label with a margin each side.
inline constexpr Color kButtonPlate{0.1f, 0.12f, 0.16f, 0.8f};
inline constexpr Vec2 kButtonPlateSize{160, 96};
inline constexpr float kButtonPlatePadding = 20;
// Labels' line height: labels carry no size.
inline constexpr float kLabelSize = 40;
// A video surface in the UI layer (a follow panel's).
inline constexpr Vec2 kUiSurfaceSize{640, 360};
// A shown web view's page: no page engine draws here, so a light sheet with
// the page's address at the top, its toolbar as a dark strip, and the
// page's readable content below the address: title, headings, paragraphs,
// and its links and buttons as plates (UI-layer units).
inline constexpr Color kPageSheet{0.96f, 0.96f, 0.95f, 1};
inline constexpr Color kPageToolbar{0.2f, 0.22f, 0.26f, 1};
inline constexpr Color kPageAddress{0.35f, 0.35f, 0.38f, 1};
inline constexpr Color kPageText{0.12f, 0.12f, 0.15f, 1};
inline constexpr Color kPageControl{0.15f, 0.4f, 0.8f, 1};
inline constexpr Color kPageControlText{1, 1, 1, 1};
inline constexpr float kPageToolbarHeight = 120;
inline constexpr float kPageAddressSize = 36;
inline constexpr float kPageTitleSize = 44;
inline constexpr float kPageHeadingSize = 60;
inline constexpr float kPageTextSize = 38;
inline constexpr float kPageMargin = 60;
inline constexpr float kPageGap = 36;
inline constexpr float kPageControlHeight = 100;
// On a tracked image, a surface without a mesh is a square of one world
// unit in its object's x-y plane, and a printed target is one unit wide.
inline constexpr float kPrintedTargetWidth = 1;

}  // namespace frame_looks

}  // namespace orvella
