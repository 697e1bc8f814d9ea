#pragma once

namespace orvella {

class Component;
class ImageTarget;
class TrackingStateListener;

// A presenter's registration with the image target of its template object,
// dropped while the presenter downloads so that no tracking report reaches
// it meanwhile. Registering makes the target report its current state at
// once. Main thread; without an image target on the template every call
// does nothing.
class TrackingAttachment {
 public:
  TrackingAttachment(Component& presenter, TrackingStateListener& listener)
      : presenter_(presenter), listener_(listener) {}

  // From the presenter's start to its end.
  void Attach();
  void Detach();

  // Unregistered for a download, until Resume.
  void Suspend();
  // Registered again, the target's lost time counted afresh. An image that
  // went while nobody listened reports no change, so the search its
  // sighting stopped starts again here, unless `keepSearchStopped`. False
  // when the template has no image target.
  bool Resume(bool keepSearchStopped = false);
  bool suspended() const { return suspended_; }

  // The template's image is found now.
  bool ImageInView() const;

 private:
  ImageTarget* target() const;

  Component& presenter_;
  TrackingStateListener& listener_;
  bool suspended_ = false;
};

}  // namespace orvella
