#pragma once
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

// A reading of the phone's wall clock in its own time zone.
struct LocalTime {
  int year = 2024;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
};

// What capture and share need of the phone beyond the drawn frame: its local
// time (photo names), its gallery and its share sheet. Called on the main
// thread only; never blocks or throws: a phone that cannot do one of these
// drops it. Journals nothing (share_sheet.h and screenshot_album.h do). The
// world's service.
class CaptureBackend {
 public:
  virtual ~CaptureBackend() = default;

  virtual LocalTime Now() const = 0;
  // Hands a finished photo or video file to the phone's gallery.
  virtual void AddToGallery(const std::string& path) = 0;
  // Opens the share sheet on a picture, or on a file by its path.
  virtual void ShareImage(const Picture& image) = 0;
  virtual void ShareFile(const std::string& path) = 0;
};

}  // namespace orvella
