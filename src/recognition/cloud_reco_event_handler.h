#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ar/cloud_recognition_listener.h"
#include "platform/engine/component.h"
#include "recognition/cloud_marker_container.h"

namespace orvella {

class CloudRecognition;
class CloudRecoTrackable3D3DEventHandler;
class CloudRecoTrackable3DEventHandler;
class CloudRecoTrackable3DPackEventHandler;
class CloudRecoTrackableEventHandler;
class CloudRecoTrackableImageSlideShowEventHandler;
class SceneObject;
class ImageTarget;
class Label;
class MenuFixedController;
class MenuVideoController;
class TargetFinder;

// The camera scene's recognition controller. It hands every recognised image
// to the presenter of its content kind, asks the tracking engine to track it
// under that kind's template, and shows recognition errors in a panel that
// closes by itself once the network is back.
class CloudRecoEventHandler : public Component, public CloudRecognitionListener {
 public:
  // Scene.
  ImageTarget* targetTemplate2D = nullptr;
  ImageTarget* targetTemplate3D = nullptr;
  ImageTarget* targetTemplate3D3D = nullptr;
  ImageTarget* targetTemplate3DPack = nullptr;
  ImageTarget* targetTemplateImageSlideShow = nullptr;
  ImageTarget* targetTemplate2D3D = nullptr;
  MenuVideoController* controllerGUIVideo2D = nullptr;
  MenuVideoController* controllerGUIVideo2D3D = nullptr;
  SceneObject* cloudErrorCanvas = nullptr;
  Label* cloudErrorText = nullptr;

  void OnCreated() override;
  void OnDestroyed() override;

  void OnReady() override;
  void OnReady(TargetFinder& finder) override;
  void OnInitFailed(InitError error) override;
  void OnUpdateFailed(UpdateError error) override;
  void OnScanningChanged(bool /*scanning*/) override {}
  // Bad metadata ends the handling with a thrown MetadataError; what was
  // copied until then stays and the image is not tracked.
  void OnSearchResult(const SearchResult& result) override;

  void ShowError(const std::string& msg);
  void OnErrorDialogClose();
  void CheckNetwork();
  // Runs CheckNetwork after `firstDelay` seconds and then every 10 s until the
  // network is back.
  void StartNetworkCheck(double firstDelay);

 private:
  struct Result;

  void TakePresenters();
  void HandleRecord(const Result& result, std::size_t index);
  void ShowVideo(const Result& result, std::size_t index, bool linkOnly);
  void ShowModel(const Result& result, std::size_t index);
  void ShowModelPair(const Result& result, std::size_t index);
  void ShowPack(const Result& result, std::size_t index);
  void ShowSlideShow(const Result& result, std::size_t index);
  void DropModelSlot();
  void EndRunningVideo();

  CloudRecognition* cloudRecognition = nullptr;
  TargetFinder* targetFinder = nullptr;
  CloudRecoTrackableEventHandler* trackableEventHandler2D = nullptr;
  CloudRecoTrackable3DEventHandler* trackableEventHandler3D = nullptr;
  CloudRecoTrackable3D3DEventHandler* trackableEventHandler3D3D = nullptr;
  CloudRecoTrackable3DPackEventHandler* trackableEventHandler3DPack = nullptr;
  CloudRecoTrackableImageSlideShowEventHandler* trackableEventHandlerImageSlideShow = nullptr;
  // Presenters keep references to their records, so a document lives as long
  // as the last presenter that holds one of its records.
  std::shared_ptr<const CloudMarkerContainer> cloudMarkerReceived;
  std::shared_ptr<const CloudMarkerContainer3D3D> cloudMarkerReceived3D3D;
  SceneObject* chosenTemplate = nullptr;
  std::optional<std::string> mediaVideo2D;
};

}  // namespace orvella
