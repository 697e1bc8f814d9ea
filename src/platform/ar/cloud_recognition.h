#pragma once
#include <optional>
#include <vector>

#include "platform/ar/cloud_recognition_listener.h"
#include "platform/engine/component.h"

namespace orvella {

// Cloud recognition on its object: it starts with the object's first frame
// (ready, or failed with an init error) and passes the tracking engine's
// events to its listeners. An error thrown by a listener is logged and ends
// only that listener's handling of the event.
class World;

class CloudRecognition : public Component {
 public:
  // A listener that comes after the start is told at once how it went.
  void AddListener(CloudRecognitionListener& listener);
  void RemoveListener(CloudRecognitionListener& listener);

  bool ready() const { return status_ == Status::Ready; }

  void Start() override;

  // The recognitions of the world's scene that hear the engine's events.
  static std::vector<CloudRecognition*> ReadyIn(const World& world);

 private:
  friend class TargetFinder;
  friend class TrackingEngine;

  void DeliverUpdateError(UpdateError error);
  void DeliverSearchResult(const SearchResult& result);
  void DeliverScanning(bool scanning);
  enum class Status { NotStarted, Ready, Failed };

  void TellStart(CloudRecognitionListener& listener);
  template <class Event>
  void TellAll(const Event& event);
  template <class Event>
  void Tell(CloudRecognitionListener& listener, const Event& event);

  Status status_ = Status::NotStarted;
  std::optional<InitError> initError_;
  std::vector<CloudRecognitionListener*> listeners_;
};

}  // namespace orvella
