#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace orvella {

class ImageSlot;

// An animated UI image played from pictures built into the app, named
// `folderName` + "/" + `imageSequenceName` followed by the frame number in
// at least two digits ("00", "07", "123"). It starts on the picture of the
// base name itself, and every frame from its first on shows the next number,
// 01, 02, ... up to `numberOfFrames` - 1 and round again from 00, writing
// each picture's name to the log.
class ImageSequenceSingleTexture : public Component {
 public:
  std::string folderName;
  std::string imageSequenceName;
  std::int32_t numberOfFrames = 0;
  float time = 0;  // handed on by scenes; changes nothing

  std::int32_t frameCounter = 0;

  void Start() override;
  void Update() override;
  // After `delay` seconds, one frame on, unless the last is showing (no
  // wrap).
  void Play(float delay);

 private:
  Task PlayAfter(float delay);
  void ShowFrame();

  ImageSlot* image_ = nullptr;
  std::string baseName_;
};

}  // namespace orvella
