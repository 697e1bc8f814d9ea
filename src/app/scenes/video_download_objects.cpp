/*
 * Creates the objects that tell the user how a download is going, below the video presenter's own
 * object, and stores them in its fields. AddVideoPresenterObjects adds a scan frame and a blink to
 * myFocusMarkerObject if it finds that field set, so these objects have to be made first.
 */
#include "app/scenes/video_download_objects.h"

#include "platform/engine/scene.h"
#include "platform/ui/image_slot.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"

namespace orvella {

void AddVideoDownloadObjects(Scene& scene, CloudRecoTrackableEventHandler& video) {
  SceneObject* holder = &video.sceneObject();
  auto hidden = [&](const char* name, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.SetActiveFlag(false);
    return &object;
  };
  video.downloadAnimation = hidden("downloadAnimation", holder);
  video.downloadFinished = hidden("downloadFinished", holder);
  video.downloadRefocus = hidden("downloadRefocus", holder);
  video.downloadRefocusImageMarker = hidden("downloadRefocusImageMarker", holder);
  // Both picture slots need the marker from the step above as their parent; the vertical one is
  // also switched off itself.
  video.downloadRefocusImageMarkerSprite =
      &scene.CreateObject("downloadRefocusImageMarkerSprite", video.downloadRefocusImageMarker).Add<ImageSlot>();
  video.downloadRefocusImageMarkerVerticalSprite =
      &hidden("downloadRefocusImageMarkerVerticalSprite", video.downloadRefocusImageMarker)->Add<ImageSlot>();
  video.modalPanelObject = hidden("modalPanelObject", holder);
  video.modalPanelIconObject = hidden("modalPanelIconObject", holder);
  video.modalPanelVerticalObject = hidden("modalPanelVerticalObject", holder);
  video.modalPanelIconVerticalObject = hidden("modalPanelIconVerticalObject", holder);
  video.myFocusMarkerObject = &scene.CreateObject("myFocusMarkerObject", holder);
}

}  // namespace orvella
