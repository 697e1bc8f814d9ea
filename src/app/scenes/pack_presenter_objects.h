#pragma once

namespace orvella {

class CloudRecoTrackable3DPackEventHandler;
class CloudRecoTrackableEventHandler;
class Scene;

// The camera view's objects of the pack presenter, under its template and
// named after its fields with "3DPack" after them: the menu and 3D panels
// with the action buttons, the countdown panel, the audio guide hint, the
// download feedback, the day lighting set with its light, an audio source
// on the template and the Italian audio guide clip; the home button and the
// scanning frame are the video presenter's. The pack has no effects button,
// night lighting, slider or rotation buttons. Needs the video presenter's
// objects in place.
void AddPackPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                             CloudRecoTrackable3DPackEventHandler& pack);

}  // namespace orvella
