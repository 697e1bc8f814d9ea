#pragma once

namespace orvella {

class CloudRecoTrackableImageSlideShowEventHandler;
class Scene;

// The slideshow presenter's objects under its template, named after its
// fields: the menu panel, the content panel "myPanelVideo" holding the
// slide container "imageSlide", the hidden slide template "imageSlideShow"
// (a filled image that "open" and "show" uncover and "hide" covers, and a
// button to tap it), the follow panel with its two frames and four buttons
// (named "myButton...SlideShow", apart from the video presenter's), the
// thirteen surfaces, the home button, the count-down panel, the
// scanning frame with its blink, the download feedback and the question's
// layouts. Slides change with a random mask every 4 s.
void AddSlideshowObjects(Scene& scene, CloudRecoTrackableImageSlideShowEventHandler& slides);

}  // namespace orvella
