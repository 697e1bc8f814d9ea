#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/object_template.h"
#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace orvella {

class AudioSource;
class BundleRequest;
class PlaneManager;
class SceneObject;

// The model side of the placement manager: from the keyword the models page
// sends to a downloaded, scaled and turned model inside the placement
// object, ready for the first tap, and the model's sound.
//
// The bundle comes through the versioned bundle cache from "http://" + the
// content server's host + "/media/assetbundles/orvella/Android/" + keyword,
// every "http" in it then made "https". Its first asset is instantiated at
// the scene's root and kept inactive; the set-up (run by the manager's next
// frame) scales the object tagged "3DModel" by the settings' scale factor,
// turns the placement object upright (the other way for "cardunavalle"),
// puts a copy of the model in it and gives it a placer and a touch handler.
// Choosing another model first destroys this one, its copies and the
// instance, and stops a download still under way.
//
// Main thread; runs its tasks on the manager. The cache journals the bundle
// ("bundle"); failures are log lines and leave the scene as it was, ready
// for another model.
class PlacementModel {
 public:
  static constexpr const char* kBundleFolder = "/media/assetbundles/orvella";
  static constexpr const char* kModelTag = "3DModel";
  // The one model whose bundle stands the other way up.
  static constexpr const char* kTurnedTheOtherWay = "cardunavalle";

  explicit PlacementModel(PlaneManager& manager) : manager_(manager) {}
  PlacementModel(const PlacementModel&) = delete;
  PlacementModel& operator=(const PlacementModel&) = delete;

  std::string Modello3DSelected;  // the keyword, which is also the bundle's file name
  std::string bundleAddress;
  std::string AssetFileName;
  SceneObject* assetInstance = nullptr;  // inactive instance of the bundle's first asset
  std::vector<SceneObject*> models3D;
  SceneObject* model3D = nullptr;
  float scale = 0;
  float max = 0;
  float model3DoriginScale = 0;
  float scaleDiff = 0;
  bool mAttached = false;
  AudioSource* audi = nullptr;       // the manager's own source, playing the model's sound
  AudioSource* my3DAudio = nullptr;  // the first source inside the model

  // "http://" + the host of `baseUrl` (its text after "://") + the folder.
  static std::string BundleFolderAddress(const std::string& baseUrl);

  void DownloadModelSelected(const std::string& keyword);
  // Once the bundle is loaded: the model set up in the placement object.
  void SettingModelSelected();

 private:
  void ForgetModel();
  Task BundleTask();
  Task HideDownloadFinishedLater();
  // The first asset's instance, or none when the bundle cannot be opened.
  SceneObject* Instantiate(const BundleRequest& request);
  void ScaleModel();
  void TurnPlacementObject();
  void CopyIntoPlacementObject();
  void AddPlacer();
  void PlaySound();

  PlaneManager& manager_;
  std::shared_ptr<const ObjectTemplate> asset_;  // the first asset, which the copies are made from
  SceneObject* placementCopy_ = nullptr;          // the copy below the anchor's object
  TaskId bundleTask_ = 0;  // the download under way, if any
};

}  // namespace orvella
