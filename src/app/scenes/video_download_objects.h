#pragma once

namespace orvella {

class CloudRecoTrackableEventHandler;
class Scene;

// The video presenter's download feedback under its template object, named
// after its fields: "downloadAnimation", "downloadFinished",
// "downloadRefocus", "downloadRefocusImageMarker" with its two picture slots,
// the question's layouts and the framing guide "myFocusMarkerObject". The
// feedback starts hidden; the framing guide shows.
void AddVideoDownloadObjects(Scene& scene, CloudRecoTrackableEventHandler& video);

}  // namespace orvella
