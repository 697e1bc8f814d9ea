/*
 * Packs a mesh into one glTF binary string. WriteGlb appends the vertex, texture coordinate, index
 * and picture bytes to the model's single buffer, in that order, through AddView. AddAccessor then
 * tells readers how to interpret a vertex or index view. Both helpers return the index of what
 * they added, and the model's later parts refer to earlier ones by these indices, so each piece
 * has to exist before it is named.
 */
#include "tools/pack/glb_writer.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/render/png_file.h"

namespace orvella {
namespace {

// Appends `bytes` to the buffer as a new view and returns its index; a
// view that no vertex array reads (an image's) has no target (0).
int AddView(tinygltf::Model& model, const void* bytes, std::size_t size, int target) {
  // Views start on a multiple of 4, so the padding goes in before the offset is taken. With 37
  // bytes in the buffer, three zeros follow and the new view starts at 40; no view's length
  // includes them.
  std::vector<unsigned char>& data = model.buffers[0].data;
  while (data.size() % 4 != 0) data.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = data.size();
  view.byteLength = size;
  view.target = target;
  const auto* begin = static_cast<const unsigned char*>(bytes);
  data.insert(data.end(), begin, begin + size);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// `count` is in elements, not bytes: 24 positions are 24 elements of type VEC3 over 288 bytes.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

// glTF asks the positions' accessor for their bounds; viewers size the
// model by them.
void SetBounds(tinygltf::Accessor& accessor, const std::vector<Vec3>& vertices) {
  // Without a vertex there is nothing to start the bounds from, so they stay unset.
  if (vertices.empty()) return;
  accessor.minValues = {vertices[0].x, vertices[0].y, vertices[0].z};
  accessor.maxValues = accessor.minValues;
  for (const Vec3& v : vertices) {
    const double xyz[] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
      accessor.minValues[i] = std::min(accessor.minValues[i], xyz[i]);
      accessor.maxValues[i] = std::max(accessor.maxValues[i], xyz[i]);
    }
  }
}

}  // namespace

std::string WriteGlb(const ModelMesh& mesh) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.buffers.emplace_back();
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  // The arrays are copied as they lie in memory, so Vec3 has to be three packed floats to match
  // the type declared here.
  primitive.attributes["POSITION"] = AddAccessor(
      model, AddView(model, mesh.vertices.data(), mesh.vertices.size() * sizeof(Vec3), TINYGLTF_TARGET_ARRAY_BUFFER),
      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, mesh.vertices.size());
  // The last accessor is the positions' one only until the next AddAccessor call, so the bounds
  // are set here.
  SetBounds(model.accessors.back(), mesh.vertices);
  if (!mesh.uvs.empty())
    primitive.attributes["TEXCOORD_0"] =
        AddAccessor(model, AddView(model, mesh.uvs.data(), mesh.uvs.size() * sizeof(Vec2), TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, mesh.uvs.size());
  // One element per index, three to a triangle: a box of 12 triangles gives 36.
  primitive.indices = AddAccessor(
      model,
      AddView(model, mesh.triangles.data(), mesh.triangles.size() * sizeof(std::uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, mesh.triangles.size());

  tinygltf::Material material;
  material.pbrMetallicRoughness.baseColorFactor = {mesh.colour.r, mesh.colour.g, mesh.colour.b, mesh.colour.a};
  if (mesh.texture) {
    const std::string png = EncodePng(*mesh.texture);
    tinygltf::Image image;
    image.mimeType = "image/png";
    image.bufferView = AddView(model, png.data(), png.size(), 0);
    model.images.push_back(image);
    tinygltf::Texture texture;
    // The model holds one image, texture, material, mesh and node at most, hence the index 0 in
    // each reference below.
    texture.source = 0;
    model.textures.push_back(texture);
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
  }
  model.materials.push_back(material);
  primitive.material = 0;
  tinygltf::Mesh out;
  out.primitives.push_back(primitive);
  model.meshes.push_back(out);
  tinygltf::Node node;
  node.mesh = 0;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  std::ostringstream stream;
  tinygltf::TinyGLTF writer;
  // The last two arguments ask for no pretty printing and for the binary form rather than JSON
  // text.
  if (!writer.WriteGltfSceneToStream(&model, stream, false, true)) throw std::runtime_error("cannot write a glTF binary file");
  return stream.str();
}

}  // namespace orvella
