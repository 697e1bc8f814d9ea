#include "tools/pack/model_description.h"

#include <array>
#include <vector>

#include "platform/render/render_error.h"
#include "platform/render/still_camera_feed.h"
#include "tools/pack/description_object.h"

namespace orvella {
namespace {

constexpr float kFar = 1e6f;  // no demo model reaches this far from its origin

struct Box {
  Vec3 centre;
  Vec3 size;
  Vec2 top;  // width and depth of the upper face
};

Box BoxOf(const DescriptionObject& object) {
  object.OnlyKeys({"centre", "size", "top"});
  Box box;
  if (object.Has("centre")) {
    const std::vector<float> c = object.Numbers("centre", {3}, -kFar, kFar);
    box.centre = {c[0], c[1], c[2]};
  }
  const std::vector<float> s = object.Numbers("size", {3}, 0, kFar);
  if (s[0] == 0 || s[1] == 0 || s[2] == 0) object.Fail("size is not above 0 in every direction");
  box.size = {s[0], s[1], s[2]};
  box.top = {box.size.x, box.size.z};
  if (object.Has("top")) {
    // 0 narrows the upper face to a ridge or a point: a roof, a pyramid.
    const std::vector<float> t = object.Numbers("top", {2}, 0, kFar);
    box.top = {t[0], t[1]};
  }
  return box;
}

// Corner i of a box: bit 0 right (+x), bit 1 up (+y), bit 2 back (+z).
Vec3 Corner(const Box& box, int i) {
  const bool up = (i & 2) != 0;
  const float halfX = (up ? box.top.x : box.size.x) / 2;
  const float halfZ = (up ? box.top.y : box.size.z) / 2;
  return box.centre + Vec3{(i & 1) ? halfX : -halfX, up ? box.size.y / 2 : -box.size.y / 2, (i & 4) ? halfZ : -halfZ};
}

// Each face's corners, clockwise seen from outside, from the one at the
// bottom left of the picture it shows: the picture stands upright on the
// sides, its top towards the back on the upper face and towards the front
// on the lower one.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {1, 3, 7, 5},  // +x
    {4, 6, 2, 0},  // -x
    {2, 6, 7, 3},  // +y
    {4, 0, 1, 5},  // -y
    {5, 7, 6, 4},  // +z
    {0, 2, 3, 1},  // -z
}};
// Bottom left, top left, top right, bottom right (v = 0 at the top row).
constexpr std::array<Vec2, 4> kFaceUvs{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};

// A picture file beside the description, named without folders.
std::shared_ptr<const Picture> TextureFile(const DescriptionObject& model, const std::filesystem::path& folder) {
  const std::string name = model.AnyText("texture");
  if (name.find_first_of("/\\") != std::string::npos || !name.ends_with(".png"))
    model.Fail("texture is not the name of a .png file beside the description");
  try {
    return ReadPictureFile(folder / name);
  } catch (const RenderError& e) {
    model.Fail(std::string("texture: ") + e.what());
  }
}

void AddBox(ModelMesh& mesh, const Box& box) {
  for (const std::array<int, 4>& face : kFaces) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t k = 0; k < face.size(); ++k) {
      mesh.vertices.push_back(Corner(box, face[k]));
      mesh.uvs.push_back(kFaceUvs[k]);
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(first + k);
  }
}

}  // namespace

ModelMesh ModelFromDescription(std::string_view json, const std::filesystem::path& folder) {
  const DescriptionObject model = DescriptionObject::Parse(json, "model");
  model.OnlyKeys({"colour", "texture", "up", "boxes"});
  ModelMesh mesh;
  if (model.Has("colour")) {
    const std::vector<float> c = model.Numbers("colour", {3, 4}, 0, 1);
    mesh.colour = {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
  }
  if (model.Has("texture")) mesh.texture = TextureFile(model, folder);
  for (const DescriptionObject& box : model.Objects("boxes", "box")) AddBox(mesh, BoxOf(box));
  const std::string up = model.Text("up", {"y", "z"}, "y");
  if (up == "z")
    for (Vec3& v : mesh.vertices) v = {v.x, -v.z, v.y};  // a quarter turn about x: +y onto +z, winding kept
  return mesh;
}

}  // namespace orvella
