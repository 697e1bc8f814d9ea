#pragma once

namespace orvella {

class CloudRecoTrackableEventHandler;
class Scene;

// The video presenter's own objects under the video template, named after
// its fields: the player "m_srcVideo", the thirteen surfaces on the target
// and the two in the follow panel, the follow panel's video buttons, the
// count-down message with its number and cancel button, the home button,
// and the framing guide's blink. Needs the panels and the framing guide in
// place; the surfaces, video buttons and count-down start hidden.
void AddVideoPresenterObjects(Scene& scene, CloudRecoTrackableEventHandler& video);

}  // namespace orvella
