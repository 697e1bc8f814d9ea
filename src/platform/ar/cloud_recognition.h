#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/ar/cloud_recognition_listener.h"
#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"

namespace orvella {

class World;

// Cloud recognition on its object: it asks the tracking engine to start with
// the object's first frame, hears whether that worked (ready, or failed with
// an init error) and passes the engine's events to its listeners, in the
// order they were added. An error thrown by a listener is logged and ends
// only that listener's handling of the event.
class CloudRecognition : public Component {
 public:
  // A listener that comes after the start is told at once how it went; one
  // added twice is told once.
  void AddListener(CloudRecognitionListener& listener);
  void RemoveListener(CloudRecognitionListener& listener);

  bool ready() const { return status_ == Status::Ready; }

  void Start() override;

  // The recognitions of the world's scene that hear the engine's events.
  static std::vector<CloudRecognition*> ReadyIn(const World& world);

 private:
  friend class TargetFinder;
  friend class TrackingEngine;
  using Event = std::function<void(CloudRecognitionListener&)>;
  enum class Status { NotStarted, Starting, Ready, Failed };

  // The recognitions of the world's scene waiting for the engine's answer.
  static std::vector<CloudRecognition*> StartingIn(const World& world);
  void Started(std::optional<InitError> error);
  void DeliverUpdateError(UpdateError error);
  void DeliverSearchResult(const SearchResult& result);
  void DeliverScanning(bool scanning);

  void TellStart(CloudRecognitionListener& listener);
  void Tell(CloudRecognitionListener& listener, const Event& event);

  Status status_ = Status::NotStarted;
  std::optional<InitError> initError_;
  ListenerList<const Event&> listeners_;
};

}  // namespace orvella
