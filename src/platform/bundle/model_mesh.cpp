#include "platform/bundle/model_mesh.h"

#include <tiny_gltf.h>

#include <cstring>

#include "platform/bundle/bundle_error.h"

namespace orvella {
namespace {

[[noreturn]] void Fail(const std::string& entry, const std::string& why) {
  throw BundleError("model \"" + entry + "\": " + why);
}

// The bytes of one accessor's elements, checked to lie inside its buffer.
struct AccessorBytes {
  const unsigned char* data = nullptr;
  std::size_t count = 0;
  std::size_t stride = 0;
  int componentType = 0;
};

AccessorBytes Checked(const tinygltf::Model& model, int index, int type, const std::string& entry) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) Fail(entry, "no accessor " + std::to_string(index));
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  if (accessor.type != type) Fail(entry, "accessor " + std::to_string(index) + " has the wrong element type");
  if (accessor.sparse.isSparse) Fail(entry, "sparse accessor " + std::to_string(index));
  if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
    Fail(entry, "accessor " + std::to_string(index) + " has no buffer view");
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
    Fail(entry, "buffer view without a buffer");
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
  if (componentSize <= 0 || components <= 0) Fail(entry, "accessor " + std::to_string(index) + " of unknown component type");
  const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
  const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
  if (stride < element) Fail(entry, "buffer view stride shorter than its elements");
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  const std::size_t needed = accessor.count == 0 ? 0 : (accessor.count - 1) * stride + element;
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
      accessor.byteOffset > view.byteLength || needed > view.byteLength - accessor.byteOffset)
    Fail(entry, "accessor " + std::to_string(index) + " reaches outside its buffer");
  return {buffer.data() + start, accessor.count, stride, accessor.componentType};
}

float FloatAt(const AccessorBytes& bytes, std::size_t element, std::size_t component, const std::string& entry) {
  if (bytes.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) Fail(entry, "vertex data is not float");
  float value;
  std::memcpy(&value, bytes.data + element * bytes.stride + component * sizeof(float), sizeof(float));
  return value;
}

std::uint32_t IndexAt(const AccessorBytes& bytes, std::size_t element, const std::string& entry) {
  const unsigned char* at = bytes.data + element * bytes.stride;
  switch (bytes.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *at;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    default: Fail(entry, "indices are not unsigned integers");
  }
}

int Attribute(const tinygltf::Primitive& primitive, const std::string& name) {
  const auto found = primitive.attributes.find(name);
  return found == primitive.attributes.end() ? -1 : found->second;
}

}  // namespace

ModelMesh ReadGlbMesh(std::string_view bytes, const std::string& entry) {
  tinygltf::TinyGLTF loader;
  // Textures stay in the file; images are not decoded here.
  loader.SetImageLoader(
      [](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; },
      nullptr);
  tinygltf::Model model;
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())))
    Fail(entry, "not a glTF binary file: " + (error.empty() ? std::string("unreadable") : error));
  if (model.meshes.empty() || model.meshes.front().primitives.empty()) Fail(entry, "no mesh");
  const tinygltf::Primitive& primitive = model.meshes.front().primitives.front();
  if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) Fail(entry, "the mesh is not made of triangles");

  ModelMesh mesh;
  const AccessorBytes positions = Checked(model, Attribute(primitive, "POSITION"), TINYGLTF_TYPE_VEC3, entry);
  mesh.vertices.reserve(positions.count);
  for (std::size_t i = 0; i < positions.count; ++i)
    mesh.vertices.push_back({FloatAt(positions, i, 0, entry), FloatAt(positions, i, 1, entry), FloatAt(positions, i, 2, entry)});
  if (const int uv = Attribute(primitive, "TEXCOORD_0"); uv >= 0) {
    const AccessorBytes uvs = Checked(model, uv, TINYGLTF_TYPE_VEC2, entry);
    if (uvs.count != positions.count) Fail(entry, "texture coordinates do not match the vertices");
    mesh.uvs.reserve(uvs.count);
    for (std::size_t i = 0; i < uvs.count; ++i) mesh.uvs.push_back({FloatAt(uvs, i, 0, entry), FloatAt(uvs, i, 1, entry)});
  }
  if (primitive.indices >= 0) {
    const AccessorBytes indices = Checked(model, primitive.indices, TINYGLTF_TYPE_SCALAR, entry);
    mesh.triangles.reserve(indices.count);
    for (std::size_t i = 0; i < indices.count; ++i) mesh.triangles.push_back(IndexAt(indices, i, entry));
  } else {
    for (std::size_t i = 0; i < positions.count; ++i) mesh.triangles.push_back(static_cast<std::uint32_t>(i));
  }
  if (mesh.triangles.size() % 3 != 0) Fail(entry, "the index count is not a multiple of three");
  for (const std::uint32_t index : mesh.triangles)
    if (index >= mesh.vertices.size()) Fail(entry, "index " + std::to_string(index) + " outside the vertices");

  if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < model.materials.size()) {
    const std::vector<double>& factor = model.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
      mesh.colour = {static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
                     static_cast<float>(factor[3])};
  }
  return mesh;
}

}  // namespace orvella
