#pragma once

namespace orvella {

class CloudRecoTrackable3DEventHandler;
class CloudRecoTrackable3D3DEventHandler;
class CloudRecoTrackableEventHandler;
class ModelPresenter;
class Scene;

// The camera view's objects of the one- and two-model presenters. Shared
// by both: the objects the rotation behaviour drives, found by name
// ("3DTouchHand", "FX", "WizardButton", "Pause3DRotationButton",
// "Play3DRotationButton", "Reset3DButton"), and the video presenter's home
// button and scanning frame. Each presenter gets, under its template object
// and named after its fields with "3D" or "3D3D" after them (names stay
// unique in the scene): its menu and 3D panels with the action buttons, the
// effects button and the slider, the countdown panel, the audio guide hint,
// the download feedback, the day and night lighting sets with their lights,
// an audio source on the template and the Italian audio guide clip. Needs
// the video presenter's objects in place; everything but the lighting
// starts hidden or parked.
void AddModelPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                              CloudRecoTrackable3DEventHandler& model, CloudRecoTrackable3D3DEventHandler& pair);

// What every model presenter has of the above, without the 3D controls
// (effects button, slider, night lighting): named after the fields with
// `suffix` after them.
void AddModelPresenterCommonObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                                    ModelPresenter& presenter, const char* suffix);

}  // namespace orvella
