/*
 * Fills a draw list with what the main camera sees of the tracked world. DrawWorld builds one View
 * from the camera, walks the scene's objects once and turns each into draws through that View.
 * Printed targets go to a list of their own, while surfaces and models share the content list,
 * which is put in blending order after the walk.
 */
#include "platform/render/world_drawing.h"

#include <algorithm>

#include "platform/ar/image_target.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/media/surface.h"
#include "platform/render/camera_feed.h"
#include "platform/render/frame_looks.h"
#include "platform/render/ui_layer.h"
#include "platform/ui/drawable.h"
#include "platform/ui/button.h"

namespace orvella {

namespace {

// Clip distances along the view, in world units: what lies nearer than 0.05 or farther than 1000
// is cut away.
constexpr float kNear = 0.05f;
constexpr float kFar = 1000;

std::shared_ptr<const Mesh> MakeUnitSquare() {
  auto square = std::make_shared<Mesh>();
  // Corners run from the lower left round to the upper left. The texture's v counts from the top
  // of the picture, so the lower corners carry v = 1.
  square->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  square->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Clockwise as seen from -z.
  square->triangles = {0, 2, 1, 0, 3, 2};
  square->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  return square;
}

bool Found(TrackingState state) {
  return state == TrackingState::Detected || state == TrackingState::Tracked || state == TrackingState::ExtendedTracked;
}

// The camera's two matrices, fixed for one DrawWorld call. Products apply from right to left:
// object to world, then to view, then to clip space.
struct View {
  Mat4 worldToView;
  Mat4 viewToClip;

  // A model, lit and seen from the front.
  MeshDraw Model(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld, Color color,
                 std::shared_ptr<const Picture> texture) const {
    // Kept in the draw beside the clip matrix because OrderSeeThrough reads the depth from it.
    const Mat4 objectToView = worldToView * objectToWorld;
    return {std::move(mesh), viewToClip * objectToView, objectToView, color, std::move(texture), true, false};
  }
  // A picture on a shape, unlit and seen from either side.
  MeshDraw Pictured(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld, Color color,
                   std::shared_ptr<const Picture> texture) const {
    MeshDraw d = Model(std::move(mesh), objectToWorld, color, std::move(texture));
    d.lit = false;
    d.bothSides = true;
    return d;
  }
};

void AddPrintedTarget(const ImageTarget& target, CameraFeed& feed, const View& view, DrawList& list) {
  if (!Found(target.state()) || !target.trackedTarget()) return;
  auto picture = feed.TargetPicture(*target.trackedTarget());
  // Besides skipping a missing picture, this keeps the division by the width below from meeting
  // zero.
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  const float width = frame_looks::kPrintedTargetWidth;
  // A picture of 400 by 300 gets a height of 0.75 times its width.
  const float height = width * static_cast<float>(picture->height) / static_cast<float>(picture->width);
  // The size is applied first, in the object's own axes, so the object's turn, scale and position
  // then act on a square already in the picture's proportions.
  const Mat4 shape = PlacementOf(Vec3::Zero(), Quat::Identity(), {width, height, 1});
  list.printedTargets.push_back(
      view.Pictured(UnitSquare(), ObjectToWorld(target.transform()) * shape, Color{}, std::move(picture)));
}

void AddSurface(const Surface& surface, const View& view, DrawList& list) {
  std::shared_ptr<const Mesh> shape = UnitSquare();
  if (const auto* own = surface.sceneObject().ComponentOf<Renderer>(); own && own->enabled() && own->mesh)
    shape = own->mesh;
  // Without a frame the texture is null and the placeholder colour shows alone; with one, the
  // default colour is used.
  const Color color = surface.frame() ? Color{} : frame_looks::kNoVideoFrame;
  list.content.push_back(view.Pictured(std::move(shape), ObjectToWorld(surface.transform()), color, surface.frame()));
}

// Farther first, by the depth of the object's origin.
void OrderSeeThrough(std::vector<MeshDraw>& content) {
  // Only the draw's colour decides: alpha 1 is solid and 0.5 see-through, whatever alpha the
  // texture holds.
  auto solid = [](const MeshDraw& d) { return d.color.a >= 1; };
  // Solid draws come first and keep their scene order. See-through ones blend with what is already
  // drawn, so of two at depths 2 and 5 the one at 5 goes first; equal depths keep their order.
  auto firstSeeThrough = std::stable_partition(content.begin(), content.end(), solid);
  std::stable_sort(firstSeeThrough, content.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.objectToView.at(2, 3) > b.objectToView.at(2, 3); });
}

}  // namespace

// Built on the first call and then shared by every draw that uses it.
const std::shared_ptr<const Mesh>& UnitSquare() {
  static const std::shared_ptr<const Mesh> square = MakeUnitSquare();
  return square;
}

void DrawWorld(const Scene& scene, CameraFeed& feed, DrawList& list) {
  const Camera* camera = Camera::Main(scene);
  // The size check must come before the aspect ratio, which divides by the height.
  if (!camera || list.width <= 0 || list.height <= 0) return;
  const float aspect = static_cast<float>(list.width) / static_cast<float>(list.height);
  const View view{WorldToView(camera->transform()), Perspective(camera->fieldOfView, aspect, kNear, kFar)};
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->activeInTree() || InUiLayer(*object)) continue;
    // No skip follows here: an object with a target can also draw a surface or a model.
    if (const auto* target = object->ComponentOf<ImageTarget>(); target && target->enabled())
      AddPrintedTarget(*target, feed, view, list);
    if (const auto* surface = object->ComponentOf<Surface>(); surface && surface->enabled()) {
      AddSurface(*surface, view, list);
      // The surface has already taken the mesh of the object's renderer; going on would draw that
      // mesh a second time as a model.
      continue;
    }
    // Widgets belong to the UI layer, however their objects are placed.
    if (object->ComponentOf<Drawable>() || object->ComponentOf<Button>()) continue;
    for (const Renderer* renderer : object->ComponentsOf<Renderer>())
      if (renderer->enabled() && renderer->mesh && !renderer->mesh->triangles.empty())
        list.content.push_back(view.Model(renderer->mesh, ObjectToWorld(object->transform()), renderer->material.color,
                                          renderer->material.texture));
  }
  // Sorting has to wait for the whole walk, since see-through draws of different objects must be
  // ordered against each other.
  OrderSeeThrough(list.content);
}

}  // namespace orvella
