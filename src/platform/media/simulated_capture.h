#pragma once
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/media/capture_backend.h"

namespace orvella {

// The gallery, share sheet and wall clock of tests and orvella-sim. Nothing
// leaves the app; it keeps what it was handed, for tests. Its local time is
// the time it was last set to (1 January 2024, midnight, at first) moved on
// by the seconds `clock` has run since, to the whole second.
class SimulatedCapture final : public CaptureBackend {
 public:
  // `clock` must outlive this backend (the world's clock does).
  explicit SimulatedCapture(const Clock& clock);

  LocalTime Now() const override;
  void AddToGallery(const std::string& path) override { gallery_.push_back(path); }
  void ShareImage(const Picture& image) override { sharedImages_.push_back(image); }
  void ShareFile(const std::string& path) override { sharedFiles_.push_back(path); }

  // The phone's part: its clock reads `time` now. Throws std::invalid_argument
  // for a date or time that does not exist.
  void SetLocalTime(const LocalTime& time);

  const std::vector<std::string>& gallery() const { return gallery_; }
  const std::vector<Picture>& sharedImages() const { return sharedImages_; }
  const std::vector<std::string>& sharedFiles() const { return sharedFiles_; }

 private:
  const Clock& clock_;
  LocalTime setTo_;
  double setAt_ = 0;  // the clock's reading when it was set
  std::vector<std::string> gallery_;
  std::vector<Picture> sharedImages_;
  std::vector<std::string> sharedFiles_;
};

}  // namespace orvella
