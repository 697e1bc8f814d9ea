#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orvella {

// The journal's channels: what the transcript's second column says.
namespace channel {
inline constexpr const char* kAnim = "anim";        // animator triggers fired
inline constexpr const char* kApp = "app";          // the app's own life: "quit"
inline constexpr const char* kAr = "ar";            // target finder steps
inline constexpr const char* kAudio = "audio";      // audio sources played, paused, stopped
inline constexpr const char* kBundle = "bundle";    // a bundle request's outcome
inline constexpr const char* kBundles = "bundles";  // the bundle cache
inline constexpr const char* kForce = "force";      // forces added to physics bodies
inline constexpr const char* kGallery = "gallery";  // files handed to the phone's gallery
inline constexpr const char* kHide = "hide";        // an object hidden
inline constexpr const char* kHttp = "http";        // requests and their outcome
inline constexpr const char* kIndicator = "indicator";  // the phone's busy spinner started
inline constexpr const char* kLight = "light";      // lights on or off
inline constexpr const char* kLog = "log";          // engine log lines
inline constexpr const char* kMessage = "message";  // message-box texts
inline constexpr const char* kOpen = "open";        // an address opened outside the app
inline constexpr const char* kParticles = "particles";  // particle systems played or stopped
inline constexpr const char* kPlace = "place";      // the pose of an object placed on a surface
inline constexpr const char* kPrefs = "prefs";      // preference writes
inline constexpr const char* kPush = "push";        // the push-notification service: set-up and deliveries
inline constexpr const char* kRecord = "record";    // MP4 recordings started, finished, done or failed
inline constexpr const char* kRender = "render";    // renderers and colliders of a subtree switched
inline constexpr const char* kScene = "scene";      // scene loads
inline constexpr const char* kShare = "share";      // the share sheet opened on an image or a file
inline constexpr const char* kShow = "show";        // an object shown
inline constexpr const char* kSlide = "slide";      // the slide a slideshow puts on display
inline constexpr const char* kSpin = "spin";        // a touched model's spin started or stopped
inline constexpr const char* kTorch = "torch";      // the camera torch
inline constexpr const char* kTween = "tween";      // tweens started
inline constexpr const char* kVideo = "video";      // players, full screen, screen turning
inline constexpr const char* kWeb = "web";          // web view operations
}  // namespace channel

// The record of every observable platform effect, in order. Tests assert on it
// and the scenario runner prints it as the transcript.
class Journal {
 public:
  struct Entry {
    double time = 0;  // virtual seconds since the app started
    std::string channel;
    std::string text;
  };

  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
  void Record(std::string channel, std::string text);

  const std::vector<Entry>& Entries() const { return entries_; }
  // Entries of one channel, texts only.
  std::vector<std::string> Texts(const std::string& channel) const;
  bool Contains(const std::string& channel, const std::string& fragment) const;

  // Called for every new entry (the scenario runner streams the transcript).
  void SetListener(std::function<void(const Entry&)> listener) { listener_ = std::move(listener); }

  // A long-running app keeps only the newest entries: from here on at least
  // the last `count` stay, and never twice as many (0: every entry, as tests
  // need). The listener still hears every entry.
  void KeepLast(std::size_t count);

 private:
  std::function<double()> now_;
  std::function<void(const Entry&)> listener_;
  std::vector<Entry> entries_;
  std::size_t keepLast_ = 0;
};

}  // namespace orvella
