#pragma once
#include <string>

#include "platform/ar/search_result.h"
#include "platform/ar/tracking_backend.h"

namespace orvella {

class SceneObject;
class ImageTarget;
class World;

// The cloud search: whether it is looking for images, and which recognised
// images are tracked under which template objects. Every request is journaled
// on the "ar" channel; the backend is told when searching starts or stops.
class TargetFinder {
 public:
  TargetFinder(World& world, TrackingBackend& backend) : world_(world), backend_(backend) {}
  TargetFinder(const TargetFinder&) = delete;
  TargetFinder& operator=(const TargetFinder&) = delete;

  void StartSearching();
  void StopSearching();
  bool searching() const { return searching_; }

  // Stops tracking every recognised image; the template objects stay.
  void ClearTrackedTargets();
  // Tracks the result's image under the template object's image target, which
  // it returns; none when the object has no image target.
  ImageTarget* TrackUnder(const SearchResult& result, SceneObject& templateObject);
  // The image target that tracks the named image, if any.
  ImageTarget* TrackerOf(const std::string& targetName) const;

 private:
  void SetSearching(bool searching);

  World& world_;
  TrackingBackend& backend_;
  bool searching_ = false;
};

}  // namespace orvella
