/*
 * Turns camera pictures into tracking events, all through one shared State. On each frame hook a
 * new picture is turned grey, followed if the tracker has started, and reported; while searching,
 * it may also go out as a JPEG query. The answer comes in a later frame, so the queried frame's
 * grey copy and scale are kept until then, and following starts from that older frame. Attach has
 * to run before frames can be handled, as the clock, the queries and the HTTP client come from it.
 */
#include "platform/ar/opencv/opencv_tracking.h"

#include <optional>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/opencv/planar_tracker.h"
#include "platform/ar/opencv/recognition_queries.h"
#include "platform/ar/opencv/target_pose.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/render/camera_feed.h"

namespace orvella {

namespace {

// The server takes frames up to 1920 pixels a side: larger ones go smaller.
constexpr int kLongestQuerySide = 1280;
constexpr int kJpegQuality = 85;

// The picture's pixels as OpenCV sees them, without a copy.
cv::Mat RgbaView(const Picture& picture) {
  // The const_cast is there because cv::Mat takes a non-const pointer; callers only convert from
  // this view. It owns no pixels, so it must not outlive the picture.
  return cv::Mat(picture.height, picture.width, CV_8UC4, const_cast<std::uint8_t*>(picture.rgba.data()));
}

// Only the query's own server is asked for a reference picture.
bool SameServer(const std::string& url, const std::string& queryUrl) {
  const size_t scheme = queryUrl.find("://");
  if (scheme == std::string::npos) return false;
  // The search starts past "://", so those slashes are not taken for the path. Without a path,
  // find gives npos and substr keeps the whole URL. The slash added to the origin makes the host
  // match in full: a longer host name that merely begins with this one fails.
  const size_t path = queryUrl.find('/', scheme + 3);
  const std::string origin = queryUrl.substr(0, path) + "/";
  return url.rfind(origin, 0) == 0;
}

}  // namespace

struct OpenCvTracking::State {
  State(Settings s, CameraFeed& f) : settings(std::move(s)), frames(f) {}

  Settings settings;
  CameraFeed& frames;
  TrackingEvents* events = nullptr;
  World* world = nullptr;
  HttpClient* http = nullptr;
  std::unique_ptr<RecognitionQueries> queries;
  bool running = false;
  bool searching = false;
  std::optional<UpdateError> lastError;

  std::shared_ptr<const Picture> lastPicture;
  cv::Mat gray;          // of the newest frame
  // One copy is enough, since RecognitionQueries has at most one query under way.
  cv::Mat queryGray;     // of the frame under query
  double queryScale = 1;  // query frame pixels per camera frame pixel

  // The image followed.
  std::string target;
  double width = 0;
  PlanarTracker tracker;
  std::string referenceUrl;
  RequestId referenceFetch = kNoRequest;

  double now() const { return world->time().time; }

  void OnFrame() {
    if (!running) return;
    std::shared_ptr<const Picture> picture = frames.Image();
    // The same pointer means the feed has nothing newer. lastPicture keeps its share of the
    // picture, so a new one cannot turn up at the same address and be skipped.
    if (!picture || picture == lastPicture || picture->width <= 0 || picture->height <= 0) return;
    lastPicture = picture;
    cv::cvtColor(RgbaView(*picture), gray, cv::COLOR_RGBA2GRAY);
    if (tracker.started()) {
      tracker.Track(gray, now());
      Report();
    }
    if (searching && queries && !settings.key.empty() && queries->Due(now())) SendQuery(*picture);
  }

  void SendQuery(const Picture& picture) {
    cv::Mat bgr;
    cv::cvtColor(RgbaView(picture), bgr, cv::COLOR_RGBA2BGR);
    const int longest = std::max(bgr.cols, bgr.rows);
    // A 1920 x 1080 frame gets 1280 / 1920 = 0.667 and goes out as 1280 x 720. Answered divides by
    // the same scale, so a corner at x = 640 in the reply is x = 960 in the camera frame.
    queryScale = longest > kLongestQuerySide ? static_cast<double>(kLongestQuerySide) / longest : 1;
    if (queryScale < 1) cv::resize(bgr, bgr, cv::Size(), queryScale, queryScale, cv::INTER_AREA);
    std::vector<unsigned char> jpeg;
    // Leaving before Send uses up no spacing, so the next new frame may try at once.
    if (!cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, kJpegQuality})) return;
    // A clone, because cvtColor writes the next frame of the same size into gray's own buffer.
    queryGray = gray.clone();
    queries->Send(std::string(jpeg.begin(), jpeg.end()), now(), [this](const QueryOutcome& outcome) { Answered(outcome); });
  }

  void Answered(const QueryOutcome& outcome) {
    if (outcome.error) {
      // Only a repeat of the same error is held back; a different one is told.
      if (lastError != outcome.error && events) events->OnUpdateError(*outcome.error);
      lastError = outcome.error;
      return;
    }
    // An understood answer, even one without an image, lets the same error be told again later.
    lastError.reset();
    if (!outcome.reply.image || !searching || !events) return;
    const RecognisedImage& image = *outcome.reply.image;
    Quad corners;
    for (int i = 0; i < 4; ++i)
      corners[i] = cv::Point2f(static_cast<float>(image.corners[2 * i] / queryScale),
                               static_cast<float>(image.corners[2 * i + 1] / queryScale));
    // The tracker starts before the app hears of the result, so Report has a state and corners to
    // give; if the app declines, Forget undoes the start.
    Follow(image, corners);
    if (!events->OnSearchResult(image.result)) {
      Forget();
      return;
    }
    Report();
  }

  // Starts following from the query frame: detected there, and followed
  // from it into the next new frame.
  void Follow(const RecognisedImage& image, const Quad& corners) {
    // The same image recognised again restarts the tracker from the new corners but keeps
    // referenceUrl, so its picture is not fetched twice.
    if (target != image.result.targetName) Forget();
    target = image.result.targetName;
    width = image.width;
    tracker.Start(queryGray, corners, now());
    if (image.imageUrl != referenceUrl && SameServer(image.imageUrl, settings.queryUrl)) FetchReference(image.imageUrl);
  }

  void FetchReference(const std::string& url) {
    if (referenceFetch != kNoRequest) http->Cancel(referenceFetch);
    referenceUrl = url;
    HttpRequest request;
    request.url = url;
    request.download = true;
    referenceFetch = http->Send(std::move(request), [this, url](const HttpResponse& response) {
      referenceFetch = kNoRequest;
      // The captured URL is compared with the current one, so an answer for a picture since
      // replaced or forgotten is ignored.
      if (!response.hasResponse || response.status != 200 || url != referenceUrl) return;
      const std::vector<unsigned char> bytes(response.body.begin(), response.body.end());
      cv::Mat picture;
      try {
        picture = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
      } catch (const cv::Exception&) {
        picture.release();
      }
      // A picture that cannot be read leaves only flow to follow with.
      if (!picture.empty()) tracker.SetReference(picture);
    });
  }

  // Also runs before Attach, hence the check of http. With the target cleared, Report says nothing
  // more.
  void Forget() {
    tracker.Stop();
    target.clear();
    referenceUrl.clear();
    if (referenceFetch != kNoRequest && http) http->Cancel(referenceFetch);
    referenceFetch = kNoRequest;
  }

  CameraIntrinsics Intrinsics() const {
    const int screenWidth = world->device().screenWidth(), screenHeight = world->device().screenHeight();
    const Camera* main = world->scene() ? Camera::Main(*world->scene()) : nullptr;
    // Without a screen size the frame's own is used, and without a main camera a 60 degree field
    // of view.
    return IntrinsicsForScreen(gray.cols, gray.rows, screenWidth > 0 ? screenWidth : gray.cols,
                               screenHeight > 0 ? screenHeight : gray.rows, main ? main->fieldOfView : 60);
  }

  // Pose first, so content placed on "found" sits where the image is.
  void Report() {
    if (!events || target.empty()) return;
    const TrackingState state = tracker.state();
    bool tracked = true;
    if (IsFound(state)) {
      if (auto pose = PoseFromCorners(tracker.corners(), width, tracker.aspect(), Intrinsics()))
        tracked = events->OnTargetPose(target, *pose);
    }
    // The state is told even when the corners gave no pose, but not after the app has turned the
    // pose down.
    if (tracked) tracked = events->OnTrackingState(target, state);
    // Not tracked under any template: the app has let the image go.
    if (!tracked) Forget();
  }
};

OpenCvTracking::OpenCvTracking(Settings settings, CameraFeed& frames)
    : state_(std::make_shared<State>(std::move(settings), frames)) {}

// The reference fetch's callback holds a raw pointer to State, so it is cancelled before State
// goes.
OpenCvTracking::~OpenCvTracking() { state_->Forget(); }

void OpenCvTracking::Attach(World& world, HttpClient& http) {
  state_->world = &world;
  state_->http = &http;
  state_->queries = std::make_unique<RecognitionQueries>(http, state_->settings.queryUrl, state_->settings.key);
  world.AddFrameHook(FramePhase::Events, [weak = std::weak_ptr<State>(state_)] {
    if (auto state = weak.lock()) state->OnFrame();
  });
}

void OpenCvTracking::Connect(TrackingEvents* events) { state_->events = events; }

void OpenCvTracking::StartRecognition() {
  state_->running = true;
  if (state_->events) state_->events->OnRecognitionReady(true);
}

void OpenCvTracking::StopRecognition() {
  state_->running = false;
  // Otherwise an answer still on its way could start following again after the stop.
  if (state_->queries) state_->queries->Cancel();
  state_->Forget();
}

void OpenCvTracking::SetSearching(bool searching) {
  state_->searching = searching;
  // Ends only the search: an image already followed stays followed.
  if (!searching && state_->queries) state_->queries->Cancel();
}

}  // namespace orvella
