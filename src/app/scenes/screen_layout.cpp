/*
 * Computes widget positions for the camera view and builds the small pieces its presenters share.
 * Slots inside a sliding panel are given relative to that panel, so they move with it.
 */
#include "app/scenes/screen_layout.h"

#include <memory>

#include "platform/engine/scene_object.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "presenters/video/video_panels.h"

namespace orvella {

namespace screen_layout {

namespace {

// The bar's row on the screen while shown, and the spacing of its slots.
constexpr int kActionBarSlots = 6;
constexpr float kActionBarRow = -700;
constexpr float kActionBarStep = 176;
constexpr float kFollowButtonRow = -110;
constexpr float kFollowButtonStep = 170;
constexpr Vec3 kStartHint{0, 420, 0};
constexpr Vec3 kStartHintText{0, 60, 0};
constexpr Vec3 kStartHintButton{0, -60, 0};

}  // namespace

// Subtracting the panel's shown place makes the button land on the row once the panel is there.
// Slots are centred on x 0: index 0 gives (0 - 2.5) * 176 = -440 and index 5 gives 440.
Vec3 ActionBarSlot(int index) {
  const Vec3 shown = video_panels::kMenuShown;
  const float x = (static_cast<float>(index) - (kActionBarSlots - 1) * 0.5f) * kActionBarStep;
  return {x - shown.x, kActionBarRow - shown.y, 0};
}

// Four slots centred on the video's x of 90: index 0 gives 90 - 1.5 * 170 = -165, index 3 gives
// 345.
Vec3 FollowButtonSlot(int index) {
  return {kFollowSurface.x + (static_cast<float>(index) - 1.5f) * kFollowButtonStep, kFollowButtonRow, 0};
}

}  // namespace screen_layout

void Caption(SceneObject& button, const char* text) { button.Add<Label>(text); }

// The text and button offsets count from the hint, 60 above and 60 below it. Call once per hint,
// as each call adds a label to the button.
void PlaceStartHint(SceneObject& hint, SceneObject& text, SceneObject& stopButton) {
  hint.transform().SetLocalPosition(screen_layout::kStartHint);
  text.transform().SetLocalPosition(screen_layout::kStartHintText);
  stopButton.transform().SetLocalPosition(screen_layout::kStartHintButton);
  Caption(stopButton, "Stop");
}

namespace {

constexpr int kFrameSide = 520;
constexpr int kBracketLength = 120;
constexpr int kBracketWidth = 10;

std::shared_ptr<const Picture> ScanFramePicture() {
  auto picture = std::make_shared<Picture>();
  picture->width = picture->height = kFrameSide;
  picture->rgba.assign(static_cast<std::size_t>(kFrameSide) * kFrameSide * 4, 0);
  // Testing both argument orders gives each corner its two arms: at dx 5, dy 100 the pixel is in
  // the vertical arm, at dx 5, dy 200 it stays transparent.
  auto inBracket = [](int along, int across) { return along < kBracketLength && across < kBracketWidth; };
  for (int y = 0; y < kFrameSide; ++y)
    for (int x = 0; x < kFrameSide; ++x) {
      // Distances to the nearest vertical and horizontal edges.
      const int dx = x < kFrameSide / 2 ? x : kFrameSide - 1 - x;
      const int dy = y < kFrameSide / 2 ? y : kFrameSide - 1 - y;
      if (inBracket(dy, dx) || inBracket(dx, dy))
        std::fill_n(&picture->rgba[(static_cast<std::size_t>(y) * kFrameSide + x) * 4], 4, std::uint8_t{255});
    }
  return picture;
}

}  // namespace

void AddScanFrame(SceneObject& frame) {
  frame.Add<ImageSlot>().SetSprite(MakeSprite(ScanFramePicture()));
}

}  // namespace orvella
