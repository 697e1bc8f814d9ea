#pragma once

namespace orvella {

class CloudRecoTrackableEventHandler;
class MenuVideoController;
class Scene;

// The target's menu under the video template, named after the fields: the
// top panel "myPanelMenuUp" with the six action buttons, the video panel
// "myPanel2D", the follow panel "myPanelVideoFollow" and the layout
// rectangle "rectMenu". The video presenter and the video menu both hold
// the panels and the buttons (the extra-page button is the menu's alone).
// The panels start out of view.
void AddVideoMenuObjects(Scene& scene, CloudRecoTrackableEventHandler& video, MenuVideoController& menu);

}  // namespace orvella
