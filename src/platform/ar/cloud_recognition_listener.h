#pragma once
#include "platform/ar/recognition_errors.h"
#include "platform/ar/search_result.h"

namespace orvella {

class TargetFinder;

// Told what the cloud recognition of its object does.
class CloudRecognitionListener {
 public:
  virtual ~CloudRecognitionListener() = default;
  // Recognition is ready. Engines come in two forms: one hands over the
  // target finder, the other leaves it to be taken from the engine.
  virtual void OnReady() = 0;
  virtual void OnReady(TargetFinder& finder) = 0;
  virtual void OnInitFailed(InitError error) = 0;
  virtual void OnUpdateFailed(UpdateError error) = 0;
  virtual void OnScanningChanged(bool scanning) = 0;
  virtual void OnSearchResult(const SearchResult& result) = 0;
};

}  // namespace orvella
