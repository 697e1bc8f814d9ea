#pragma once

namespace orvella {

class MenuFixedController;
class Scene;

// The camera-view menu's objects, named after its fields (the flashlight
// button is "FlashButton", the name the torch check looks for): the menu
// layer "myMenus" with the main-menu, placement, camera-menu and flashlight
// buttons, the slide-in menu with its buttons, toggle and web view, the
// camera menu sliders and the record buttons; beside it the overlays
// (framing hint and guide, photo logo, the two 3-second countdowns that end
// in the capture flags, reset notice, device panel, message label) and the
// recording controller with its logo and notices. "ARCamera" (the menu's
// object) gets the scene's audio listener, continuous focus and the torch
// check.
void AddCameraMenuObjects(Scene& scene, MenuFixedController& menu);

}  // namespace orvella
