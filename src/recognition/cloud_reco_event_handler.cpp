/*
 * Turns a cloud search result into a filled presenter and a tracked target. OnSearchResult reads
 * the metadata into cloudMarkerReceived, and HandleRecord picks a Show method by the record's Id.
 * That method takes the presenter from the kind's template, copies the record's values into it,
 * sets chosenTemplate and calls ConnectForData; the result is then tracked under that template.
 * OnReady has to supply targetFinder before tracking can happen. Recognition errors take a
 * separate path: they are logged, may show a panel, and may start a repeated network check that
 * closes the panel once the network is reachable.
 */
#include "recognition/cloud_reco_event_handler.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/target_finder.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"
#include "platform/ui/parked_panel.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "recognition/metadata_error.h"
#include "recognition/root_class_serializer.h"
#include "recognition/xml_value_encoding.h"
#include "shell/camera_menu/menu_fixed_controller.h"

namespace orvella {

// Bundles what the Show methods need of one search result. It holds references to objects that
// live for the OnSearchResult call, so it must not be kept beyond it; cameraMenu is null when the
// scene has no such menu.
struct CloudRecoEventHandler::Result {
  const SearchResult& search;
  const RootClassSerializer& serializer;
  MenuFixedController* cameraMenu;
};

namespace {

constexpr const char* kPreviousVideo = "PREVIOUSVIDEO2D";
// GoToDownloadPath in the video presenter writes this same key; ShowVideo moves its value to
// kPreviousVideo and empties it.
constexpr const char* kPreviousVideoDownload = "PREVIOUSVIDEO2DDOWNLOAD";
constexpr const char* kNetworkCheck = "CheckNetwork";
constexpr double kNetworkCheckPeriod = 10;
// The wait before the first check only. Later ones follow at kNetworkCheckPeriod, so checks fall
// at 0.1, 10.1 and 20.1 after the error until one finds the network.
constexpr double kFirstCheckAfterRecognitionError = 0.1;

// Copy rules. An absent value is not the empty text: only the empty text
// leaves a field as the previous target had it.

// Links go to the pages with "#inApp", so an absent link becomes "#inApp".
void CopyLink(const std::optional<std::string>& value, std::string& field) {
  // For example, shop.html becomes shop.html#inApp, while an empty text keeps the link already in
  // the field.
  if (value && value->empty()) return;
  field = value.value_or("") + "#inApp";
}

// Texts are copied as written; an absent one clears the field.
void CopyText(const std::optional<std::string>& value, std::string& field) {
  if (value && value->empty()) return;
  field = value.value_or("");
}

// Versions are 16-bit decimal texts; an absent one is 0.
void CopyVersion(const std::optional<std::string>& text, std::int32_t& field) {
  if (text && text->empty()) return;
  if (!text) {
    field = 0;
    return;
  }
  // The text "12" gives 12, but "40000" is above the 16-bit limit of 32767 and throws. Nothing in
  // this controller catches the exception, so it ends the handling of the whole result, with the
  // field still holding its old value.
  const std::optional<std::int16_t> version = ParseSchemaInteger<std::int16_t>(*text);
  if (!version) throw MetadataError("asset bundle version is not a 16-bit decimal integer: \"" + *text + "\"");
  field = *version;
}

// Unlike texts, these flags are assigned without a test for emptiness, so no shape listed here
// carries over from the previous target. A new shape flag needs its own line here, or it would
// carry over.
void CopySurfaceShapes(const Marker& record, SurfaceShapeFlags& flags) {
  flags.EnableVerticalMarker = record.EnableVerticalMarker;
  flags.EnableCurvedMarker = record.EnableCurvedMarker;
  flags.EnableCurvedVerticalMarker = record.EnableCurvedVerticalMarker;
  flags.EnableVerticalShield = record.EnableVerticalShield;
  flags.EnableCircleMarker = record.EnableCircleMarker;
  flags.EnableSquareMarker = record.EnableSquareMarker;
  flags.EnableBVMarker = record.EnableBVMarker;
  flags.EnableCopertinaPocketMarker = record.EnableCopertinaPocketMarker;
  flags.EnableInsegnaQuivMarker = record.EnableInsegnaQuivMarker;
  flags.EnableIPhoneXMarker = record.EnableIPhoneXMarker;
  flags.EnableStickerMarker = record.EnableStickerMarker;
  flags.EnableAlphaMarker = record.EnableAlphaMarker;
}

// The links and flags that the video menu and the model presenters name alike.
template <class Record, class Destination>
void CopyCommonLinks(const Record& record, Destination& to) {
  CopyText(record.Call, to.callPhoneNumber);
  CopyLink(record.Facebook, to.facebookLink);
  to.facebookEnableToolbar = record.FacebookEnableToolbar;
  to.facebookToolbarUp = record.FacebookToolbarUp;
  CopyLink(record.Www, to.wwwLink);
  to.wwwOpenNativeBrowser = record.WwwOpenNativeBrowser;
  to.wwwEnableToolbar = record.WwwEnableToolbar;
  to.wwwToolbarUp = record.WwwToolbarUp;
  CopyLink(record.Play, to.playLink);
  to.playEnableToolbar = record.PlayEnableToolbar;
  to.playToolbarUp = record.PlayToolbarUp;
}

void CopyActionBar(const Marker& record, MenuVideoController& menu) {
  CopyCommonLinks(record, menu);
  CopyLink(record.Info, menu.infoLink);
  menu.infoEnableToolbar = record.InfoEnableToolbar;
  menu.infoToolbarUp = record.InfoToolbarUp;
  CopyLink(record.Pdf, menu.pdfLink);
  menu.pdfEnableToolbar = record.PdfEnableToolbar;
  menu.pdfToolbarUp = record.PdfToolbarUp;
}

// The model presenters take no information page.
template <class Record>
void CopyActionBar(const Record& record, ModelPresenterValues& presenter) {
  CopyCommonLinks(record, presenter);
  presenter.myFBStartTimerInteraction = record.FacebookTimerStartInteraction;
  presenter.myWWWStartTimerInteraction = record.WwwTimerStartInteraction;
  CopyLink(record.Pdf, presenter.pdfLinkITA);
  presenter.pdfEnableToolbar = record.PdfEnableToolbar;
  presenter.pdfToolbarUp = record.PdfToolbarUp;
}

template <class Presenter>
void CopyBundle(const Marker& record, Presenter& presenter) {
  // A 3D3D target has two bundles, which ShowModelPair copies itself. A bad version throws here,
  // before the presenter's ConnectForData is called.
  CopyText(record.UrlAssetBundle, presenter.URLAssetBundle);
  CopyText(record.AssetBundleFileName, presenter.AssetFileName);
  CopyVersion(record.AssetBundleVersion, presenter.Version);
}

SceneObject& TemplateObject(ImageTarget* target, std::string_view kind) {
  // Throws for a kind without a template. The Show methods rely on this when they later
  // dereference the same template pointer without a test.
  if (!target) throw std::logic_error("no template object for \"" + std::string(kind) + "\" targets");
  return target->sceneObject();
}

// Fills the kind's slot with the scene's presenter of that class and hands
// back the presenter on the template, with the target's identity written in.
template <class Presenter>
Presenter& TakePresenter(const Scene& scene, Presenter*& slot, ImageTarget* target, std::string_view kind,
                         const SearchResult& result, MenuFixedController* cameraMenu) {
  // The slot gets whatever the scene search finds, possibly null, while the values go to the
  // presenter on the template; the two need not be the same object.
  slot = scene.FindComponent<Presenter>();
  Presenter* presenter = TemplateObject(target, kind).ComponentOf<Presenter>();
  if (!presenter) throw std::logic_error("no presenter on the template of \"" + std::string(kind) + "\" targets");
  presenter->TargetName = result.targetName;
  presenter->UniqueTargetId = result.uniqueTargetId;
  if (cameraMenu) {
    cameraMenu->TargetName = result.targetName;
    cameraMenu->UniqueTargetId = result.uniqueTargetId;
  }
  return *presenter;
}

// A record that keeps its whole document alive.
template <class Document>
auto RecordOf(const std::shared_ptr<const Document>& document, std::size_t index) {
  using Record = typename decltype(Document::Markers)::value_type;
  // The pointer leads to one record but shares ownership of the whole document. An index beyond
  // the list makes at throw std::out_of_range, which matters in ShowModelPair, where the index was
  // counted in another reading of the document.
  return std::shared_ptr<const Record>(document, &document->Markers.at(index));
}

struct ErrorResponse {
  bool showPanel = false;
  bool checkNetwork = false;
};

// Codes without a case of their own are only logged. Lack of a network also starts the check that
// closes the panel later. An unavailable service shows the panel alone here, though as an update
// error it starts the check too.
ErrorResponse ResponseTo(InitError error) {
  switch (error) {
    case InitError::NoNetworkConnection:
      return {true, true};
    case InitError::ServiceNotAvailable:
      return {true, false};
    default:
      return {};
  }
}

ErrorResponse ResponseTo(UpdateError error) {
  switch (error) {
    case UpdateError::RequestTimeout:
    case UpdateError::ServiceNotAvailable:
    case UpdateError::NoNetworkConnection:
      return {true, true};
    case UpdateError::TimestampOutOfRange:
    case UpdateError::UpdateSdk:
    case UpdateError::ProjectSuspended:
    case UpdateError::AuthorizationFailed:
      return {true, false};
    case UpdateError::BadFrameQuality:
      return {};
  }
  // Reached only by a value outside the listed codes. The switch has no default, so a compiler can
  // point out a newly added code.
  return {};
}

// The panel shows the code's name as it is.
void Respond(CloudRecoEventHandler& controller, const std::string& logPrefix, std::string_view codeName,
             ErrorResponse response) {
  controller.log().Write(logPrefix + std::string(codeName));
  if (response.showPanel) controller.ShowError(std::string(codeName));
  if (response.checkNetwork) controller.StartNetworkCheck(kFirstCheckAfterRecognitionError);
}

}  // namespace

void CloudRecoEventHandler::OnCreated() {
  cloudRecognition = sceneObject().ComponentOf<CloudRecognition>();
  if (cloudRecognition) cloudRecognition->AddListener(*this);
}

void CloudRecoEventHandler::OnDestroyed() {
  if (cloudRecognition) cloudRecognition->RemoveListener(*this);
}

void CloudRecoEventHandler::OnReady() { OnReady(world().Require<TrackingEngine>().targetFinder()); }

void CloudRecoEventHandler::OnReady(TargetFinder& finder) {
  log().Write("Cloud Reco initialized successfully.");
  targetFinder = &finder;
  TakePresenters();
}

// Fills the slots when recognition is ready, so that EndRunningVideo can reach a video presenter
// that no result has chosen yet. A class missing from the scene leaves its slot null.
void CloudRecoEventHandler::TakePresenters() {
  const Scene& scene = sceneObject().scene();
  trackableEventHandler2D = scene.FindComponent<CloudRecoTrackableEventHandler>();
  trackableEventHandler3D = scene.FindComponent<CloudRecoTrackable3DEventHandler>();
  trackableEventHandler3D3D = scene.FindComponent<CloudRecoTrackable3D3DEventHandler>();
  trackableEventHandler3DPack = scene.FindComponent<CloudRecoTrackable3DPackEventHandler>();
  trackableEventHandlerImageSlideShow = scene.FindComponent<CloudRecoTrackableImageSlideShowEventHandler>();
}

void CloudRecoEventHandler::OnInitFailed(InitError error) {
  Respond(*this, "Cloud Reco initialization error: ", CodeName(error), ResponseTo(error));
}

void CloudRecoEventHandler::OnUpdateFailed(UpdateError error) {
  Respond(*this, "Cloud Reco update error: ", CodeName(error), ResponseTo(error));
}

void CloudRecoEventHandler::OnSearchResult(const SearchResult& result) {
  log().Write("TARGETNAME: " + result.targetName);
  log().Write("UNIQUETARGETID: " + result.uniqueTargetId);
  if (!result.metadata) {
    log().Write("Target metadata not available.");
    return;
  }
  const RootClassSerializer serializer;
  // The text is read completely before the member changes, so a reading that throws leaves the
  // earlier document in place.
  cloudMarkerReceived =
      std::make_shared<const CloudMarkerContainer>(serializer.Deserialize<CloudMarkerContainer>(*result.metadata));
  const Result handled{result, serializer, sceneObject().scene().FindComponent<MenuFixedController>()};
  const std::shared_ptr<const CloudMarkerContainer> document = cloudMarkerReceived;
  for (std::size_t i = 0; i < document->Markers.size(); ++i) HandleRecord(handled, i);
}

void CloudRecoEventHandler::HandleRecord(const Result& result, std::size_t index) {
  // Matching is exact. An absent Id becomes the empty text, which fits no kind and reaches no Show
  // method. A 2D3D record only chooses its template, with no values copied and no ConnectForData.
  const std::string kind = cloudMarkerReceived->Markers[index].Id.value_or("");
  if (kind == "2D")
    ShowVideo(result, index, false);
  else if (kind == "LINK")
    ShowVideo(result, index, true);
  else if (kind == "3D")
    ShowModel(result, index);
  else if (kind == "3D3D")
    ShowModelPair(result, index);
  else if (kind == "3DPACK")
    ShowPack(result, index);
  else if (kind == "SLIDESHOW")
    ShowSlideShow(result, index);
  else if (kind == "2D3D")
    chosenTemplate = &TemplateObject(targetTemplate2D3D, kind);
  if (!targetFinder) return;
  // Done for each record, with the earlier tracking cleared first: after a document with a 2D and
  // then a 3D record, the image is tracked under the 3D template.
  targetFinder->ClearTrackedTargets();
  if (chosenTemplate) targetFinder->TrackUnder(result.search, *chosenTemplate);
}

void CloudRecoEventHandler::ShowVideo(const Result& result, std::size_t index, bool linkOnly) {
  const std::shared_ptr<const Marker> record = RecordOf(cloudMarkerReceived, index);
  DropModelSlot();
  CloudRecoTrackableEventHandler& video =
      TakePresenter(sceneObject().scene(), trackableEventHandler2D, targetTemplate2D, linkOnly ? "LINK" : "2D",
                    result.search, result.cameraMenu);
  if (controllerGUIVideo2D) {
    controllerGUIVideo2D->TargetName = result.search.targetName;
    controllerGUIVideo2D->UniqueTargetId = result.search.uniqueTargetId;
  }
  if (!linkOnly) {
    // Assigned without CopyText, so an absent name stays absent; GoToDownloadPath treats absent
    // and empty alike.
    video.URLImageMarkerFilename = record->UrlImageMarkerFileName;
    CopySurfaceShapes(*record, video);
    video.EnableVideoFollow = record->EnableVideoFollow;
    video.EnableFullScreen = record->EnableFullScreen;
  }
  if (controllerGUIVideo2D) CopyActionBar(*record, *controllerGUIVideo2D);
  video.myFBStartTimerInteraction = record->FacebookTimerStartInteraction;
  video.myWWWStartTimerInteraction = record->WwwTimerStartInteraction;

  std::optional<std::string> currentVideo = std::string();  // a link target plays nothing
  if (!linkOnly) {
    // ServiceStatus switches the archive and the video together; a missing service name is not
    // replaced by the ordinary one.
    video.URLZipFilename = record->ServiceStatus ? record->ServiceUrlZipFileName : record->UrlZipFileName;
    mediaVideo2D = record->ServiceStatus ? record->ServiceUrlVideoFileName : record->UrlVideoFileName;
    currentVideo = mediaVideo2D;
  }
  chosenTemplate = &targetTemplate2D->sceneObject();
  // The menu comes before the presenter: for a LINK record it sets isLinkOnly on the presenter it
  // found, ahead of the ConnectForData call on the video presenter below.
  if (controllerGUIVideo2D) controllerGUIVideo2D->ConnectForData(record);

  // The video presenter may have left the video it was downloading.
  Preferences& prefs = world().prefs();
  // If the handed-over entry is a.mp4, that becomes the previous video given to the presenter
  // below. Emptying the entry makes the hand-over count once.
  if (const std::string handedOver = prefs.Read(kPreviousVideoDownload); !handedOver.empty()) {
    prefs.Write(kPreviousVideo, handedOver);
    prefs.Write(kPreviousVideoDownload, "");
  }
  video.ConnectForData(currentVideo, prefs.Read(kPreviousVideo), record);
  // Written after the read above, or the presenter would be told that the current video is also
  // the previous one. A LINK record stores the empty text.
  prefs.Write(kPreviousVideo, currentVideo.value_or(""));
}

void CloudRecoEventHandler::ShowModel(const Result& result, std::size_t index) {
  const std::shared_ptr<const Marker> record = RecordOf(cloudMarkerReceived, index);
  EndRunningVideo();
  CloudRecoTrackable3DEventHandler& model = TakePresenter(sceneObject().scene(), trackableEventHandler3D,
                                                          targetTemplate3D, "3D", result.search, result.cameraMenu);
  CopyBundle(*record, model);
  model.enable3DRotation = record->Enable3DRotation;
  model.enable3DFXButton = record->Enable3DFXButton;
  model.disable3DAudio = record->Disable3DAudio;
  CopyActionBar(*record, model);
  chosenTemplate = &targetTemplate3D->sceneObject();
  model.ConnectForData(record);
}

void CloudRecoEventHandler::ShowModelPair(const Result& result, std::size_t index) {
  EndRunningVideo();
  CloudRecoTrackable3D3DEventHandler& pair = TakePresenter(
      sceneObject().scene(), trackableEventHandler3D3D, targetTemplate3D3D, "3D3D", result.search, result.cameraMenu);
  // The same metadata is read a second time into Marker3D3D records, whose paired bundle fields
  // are used below. The index comes from the first reading, so both readings have to list the same
  // items in the same order.
  cloudMarkerReceived3D3D = std::make_shared<const CloudMarkerContainer3D3D>(
      result.serializer.Deserialize<CloudMarkerContainer3D3D>(*result.search.metadata));
  const std::shared_ptr<const Marker3D3D> record = RecordOf(cloudMarkerReceived3D3D, index);
  CopyText(record->UrlAssetBundle1, pair.URLAssetBundle1);
  CopyText(record->UrlAssetBundle2, pair.URLAssetBundle2);
  CopyText(record->AssetBundleFileName1, pair.AssetFileName1);
  CopyVersion(record->AssetBundleVersion1, pair.Version1);
  CopyText(record->AssetBundleFileName2, pair.AssetFileName2);
  CopyVersion(record->AssetBundleVersion2, pair.Version2);
  pair.enable3DRotation = record->Enable3DRotation;
  pair.disable3DAudio = record->Disable3DAudio;
  CopyActionBar(*record, pair);
  chosenTemplate = &targetTemplate3D3D->sceneObject();
  pair.ConnectForData(record);
}

void CloudRecoEventHandler::ShowPack(const Result& result, std::size_t index) {
  const std::shared_ptr<const Marker> record = RecordOf(cloudMarkerReceived, index);
  EndRunningVideo();
  CloudRecoTrackable3DPackEventHandler& pack =
      TakePresenter(sceneObject().scene(), trackableEventHandler3DPack, targetTemplate3DPack, "3DPACK", result.search,
                    result.cameraMenu);
  CopyBundle(*record, pack);
  pack.disable3DAudio = record->Disable3DAudio;
  CopyActionBar(*record, pack);
  chosenTemplate = &targetTemplate3DPack->sceneObject();
  pack.ConnectForData(record);
}

void CloudRecoEventHandler::ShowSlideShow(const Result& result, std::size_t index) {
  const std::shared_ptr<const Marker> record = RecordOf(cloudMarkerReceived, index);
  DropModelSlot();
  CloudRecoTrackableImageSlideShowEventHandler& slides =
      TakePresenter(sceneObject().scene(), trackableEventHandlerImageSlideShow, targetTemplateImageSlideShow,
                    "SLIDESHOW", result.search, result.cameraMenu);
  slides.URLImageMarkerFilename = record->UrlImageMarkerFileName;
  CopySurfaceShapes(*record, slides);
  slides.EnableImageFollow = record->EnableImageFollow;
  // The archive name is taken without regard to ServiceStatus, which ShowVideo does observe, and
  // no action-bar links are copied for slides.
  slides.URLZipFilename = record->UrlZipFileName;
  chosenTemplate = &targetTemplateImageSlideShow->sceneObject();
  slides.ConnectForData(record);
}

// Forgets the pointer only. The presenter object is not touched, and ShowModel or TakePresenters
// fills the slot again.
void CloudRecoEventHandler::DropModelSlot() { trackableEventHandler3D = nullptr; }

// Calls the handler of the cancel button and then drops the slot, so a second call does nothing
// until ShowVideo or TakePresenters fills it again. Without a cancel button on the presenter, the
// video is left alone.
void CloudRecoEventHandler::EndRunningVideo() {
  if (!trackableEventHandler2D || !trackableEventHandler2D->myButtonCancelVideo) return;
  trackableEventHandler2D->OnCancelVideoButtonClicked(trackableEventHandler2D->myButtonCancelVideo);
  trackableEventHandler2D = nullptr;
}

void CloudRecoEventHandler::ShowError(const std::string& msg) {
  if (cloudErrorCanvas) ShowParkedPanel(*cloudErrorCanvas, cloudErrorText, msg);
}

// Also called by CheckNetwork, so the panel can close without the user once the network is back,
// whatever message it shows.
void CloudRecoEventHandler::OnErrorDialogClose() {
  log().Write("45654645745735745 - ECCOLO!!!");
  if (!cloudErrorCanvas) return;
  log().Write("45654645745735745 - ECCOLO 2222!!!");
  ParkPanel(*cloudErrorCanvas, world().device());
}

void CloudRecoEventHandler::CheckNetwork() {
  // While the network is away the call returns and the repetition goes on; the first success
  // closes the panel and ends the repetition.
  if (!IsReachable(world().device().reachability())) return;
  OnErrorDialogClose();
  CancelCalls(kNetworkCheck);
}

void CloudRecoEventHandler::StartNetworkCheck(double firstDelay) {
  CallRepeating(kNetworkCheck, firstDelay, kNetworkCheckPeriod, [this] { CheckNetwork(); });
}

}  // namespace orvella
