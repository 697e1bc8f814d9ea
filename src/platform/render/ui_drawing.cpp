#include "platform/render/ui_drawing.h"

#include <algorithm>

#include "platform/ar/image_target.h"
#include "platform/engine/scene.h"
#include "platform/media/surface.h"
#include "platform/render/font.h"
#include "platform/render/frame_looks.h"
#include "platform/render/image_fill.h"
#include "platform/render/text_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"

namespace orvella {

namespace {

// Where an object's own x-y axes lie in the UI layer, in pixels.
struct Placement {
  Vec2 origin, axisX, axisY;

  Vec2 At(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

// A widget's pose in the UI layer, composed from the local values of its
// ancestors down to it, starting afresh below an image target: a
// presenter's buttons sit under its tracked template but belong to the
// screen, not to the print, so the tracked pose must not turn or move them.
struct UiPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};

  UiPose Child(const Transform& local) const {
    return {rotation * Scale(scale, local.localPosition()) + position, rotation * local.localRotation(),
            Scale(scale, local.localScale())};
  }
};

Placement PlacementOf(const UiPose& pose, const UiLayerFrame& frame) {
  const Vec3 x = pose.rotation * Vec3{pose.scale.x, 0, 0};
  const Vec3 y = pose.rotation * Vec3{0, pose.scale.y, 0};
  return {frame.ToPixels({pose.position.x, pose.position.y}), Vec2{x.x, x.y} * frame.scale, Vec2{y.x, y.y} * frame.scale};
}

// A picture region laid on a box of the object: unit-square points map to
// the box and to the region of the texture.
struct Box {
  Vec2 low, size;           // in the object's units
  Vec2 texLow{0, 0}, texSize{1, 1};  // 0..1 from the texture's top-left
};

ScreenBatch Batch(const Placement& at, const Box& box, const std::vector<Vec2>& area,
                  std::shared_ptr<const Picture> texture, Color color) {
  ScreenBatch batch{{}, std::move(texture), color};
  batch.vertices.reserve(area.size());
  for (Vec2 p : area) {
    const Vec2 pixel = at.At(box.low + Scale(box.size, p));
    batch.vertices.push_back({pixel.x, pixel.y, box.texLow.x + p.x * box.texSize.x, box.texLow.y + (1 - p.y) * box.texSize.y});
  }
  return batch;
}

Box Centred(Vec2 size) { return {size * -0.5f, size}; }

void DrawImage(const ImageSlot& image, const Placement& at, std::vector<ScreenBatch>& out) {
  const Sprite& sprite = *image.sprite();
  const Picture& picture = *sprite.picture;
  if (sprite.width <= 0 || sprite.height <= 0 || picture.width <= 0 || picture.height <= 0) return;
  const Vec2 size{static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
  const Vec2 pictureSize{static_cast<float>(picture.width), static_cast<float>(picture.height)};
  const Box box{{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y}, size,
                {static_cast<float>(sprite.x) / pictureSize.x, static_cast<float>(sprite.y) / pictureSize.y},
                {size.x / pictureSize.x, size.y / pictureSize.y}};
  const auto area = image.filled()
                        ? FilledArea(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount())
                        : WholeArea();
  if (!area.empty()) out.push_back(Batch(at, box, area, sprite.picture, image.color()));
}

void DrawLabel(const Label& label, const Placement& at, const Font& font, std::vector<ScreenBatch>& out) {
  if (label.text().empty()) return;
  ScreenBatch text = TextBatch(font, label.text(), frame_looks::kLabelSize, label.color(), [&](Vec2 p) { return at.At(p); });
  if (!text.vertices.empty()) out.push_back(std::move(text));
}

bool Shown(const Component* c) { return c && c->enabled(); }

void DrawObject(const SceneObject& object, const UiPose& parent, const UiLayerFrame& frame, const Font& font,
                std::vector<ScreenBatch>& out) {
  if (!object.activeFlag() || object.destroyed()) return;
  const UiPose pose = parent.Child(object.transform());
  const Placement at = PlacementOf(pose, frame);
  bool hasImage = false;
  for (const ImageSlot* image : object.ComponentsOf<ImageSlot>()) {
    if (!Shown(image) || !image->sprite() || !image->sprite()->picture) continue;
    DrawImage(*image, at, out);
    hasImage = true;
  }
  if (const Button* button = object.ComponentOf<Button>(); !hasImage && Shown(button)) {
    Color plate = frame_looks::kButtonPlate;
    if (const auto* look = object.ComponentOf<Drawable>()) plate.a *= look->alpha();
    Vec2 size = frame_looks::kButtonPlateSize;
    if (const Label* label = button->label())
      size.x = std::max(size.x, font.Width(label->text(), frame_looks::kLabelSize) + 2 * frame_looks::kButtonPlatePadding);
    // A clear plate (a close area) draws nothing.
    if (plate.a > 0) out.push_back(Batch(at, Centred(size), WholeArea(), nullptr, plate));
  }
  if (const Surface* surface = object.ComponentOf<Surface>(); Shown(surface) && InUiLayer(object)) {
    const Color color = surface->frame() ? Color{} : frame_looks::kNoVideoFrame;
    out.push_back(Batch(at, Centred(frame_looks::kUiSurfaceSize), WholeArea(), surface->frame(), color));
  }
  for (const Label* label : object.ComponentsOf<Label>())
    if (Shown(label)) DrawLabel(*label, at, font, out);
  const UiPose below = object.ComponentOf<ImageTarget>() ? UiPose{} : pose;
  for (const SceneObject* child : object.children()) DrawObject(*child, below, frame, font, out);
}

}  // namespace

void DrawUiLayer(const Scene& scene, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out) {
  for (const auto& object : scene.objects())
    if (!object->parent()) DrawObject(*object, UiPose{}, frame, font, out);
}

}  // namespace orvella
