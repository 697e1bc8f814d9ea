/*
 * Turns the bytes of a .glb into a ModelMesh by letting tinygltf parse the structure and then
 * checking each reference before it is followed. An accessor index goes through Checked, which
 * calls ViewBytes for the buffer view behind it and returns an AccessorBytes that FloatAt and
 * IndexAt read from. Vertices come first, because the texture coordinates and the indices are both
 * checked against their count. The material comes last, and its texture draws on the caller's
 * TextureBudget. Faults found on the way leave through Fail as a BundleError, so no half-read mesh
 * is returned.
 */
#include "platform/bundle/model_mesh.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/bundle/bundle_error.h"
#include "platform/ui/picture.h"

namespace orvella {
namespace {

// Being noreturn, it may end a path that has no value to return, as the default case of IndexAt
// does.
[[noreturn]] void Fail(const std::string& entry, const std::string& why) {
  throw BundleError("model \"" + entry + "\": " + why);
}

// The bytes of one accessor's elements, checked to lie inside its buffer.
struct AccessorBytes {
  // Already moved past the view's and the accessor's offsets. It points into the Model's own
  // buffer, so it is valid only while that Model lives unchanged.
  const unsigned char* data = nullptr;
  std::size_t count = 0;
  // Bytes from one element's start to the next: what Checked returns is never 0 and never less
  // than an element's size.
  std::size_t stride = 0;
  // Checked accepts whatever component type tinygltf knows, so FloatAt and IndexAt each test this
  // before reading.
  int componentType = 0;
};

// The bytes of a buffer view, checked to lie inside its buffer.
std::span<const unsigned char> ViewBytes(const tinygltf::Model& model, int index, const std::string& entry) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.bufferViews.size()) Fail(entry, "no buffer view " + std::to_string(index));
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(index)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
    Fail(entry, "buffer view without a buffer");
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  // Subtracting cannot wrap once the first test has passed, whereas byteOffset + byteLength could
  // overflow and look small.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
    Fail(entry, "buffer view " + std::to_string(index) + " reaches outside its buffer");
  return {buffer.data() + view.byteOffset, view.byteLength};
}

AccessorBytes Checked(const tinygltf::Model& model, int index, int type, const std::string& entry) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) Fail(entry, "no accessor " + std::to_string(index));
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  if (accessor.type != type) Fail(entry, "accessor " + std::to_string(index) + " has the wrong element type");
  if (accessor.sparse.isSparse) Fail(entry, "sparse accessor " + std::to_string(index));
  if (accessor.bufferView < 0) Fail(entry, "accessor " + std::to_string(index) + " has no buffer view");
  const std::span<const unsigned char> view = ViewBytes(model, accessor.bufferView, entry);
  const std::size_t stride = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)].byteStride;
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
  // Tested while still signed: a negative size for an unknown type would become a huge number in
  // the casts below.
  if (componentSize <= 0 || components <= 0) Fail(entry, "accessor " + std::to_string(index) + " of unknown component type");
  const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
  // A stride of 0 means tightly packed: three floats then step by 12 bytes. A larger stride skips
  // over attributes interleaved with this one.
  const std::size_t step = stride != 0 ? stride : element;
  if (step < element) Fail(entry, "buffer view stride shorter than its elements");
  // Divided, not multiplied: a count from the file could overflow the product.
  const std::size_t room = accessor.byteOffset <= view.size() ? view.size() - accessor.byteOffset : 0;
  // Only the last element needs to fit in full, not a whole step after it. With 44 bytes of room,
  // elements of 12 and a step of 16, (44 - 12) / 16 is 2, so a count of 3 passes, its last element
  // filling bytes 32 to 43, and a count of 4 is refused. Testing room < element first keeps the
  // subtraction from wrapping, and a count of 0 needs no room.
  if (accessor.byteOffset > view.size() ||
      (accessor.count != 0 && (room < element || accessor.count - 1 > (room - element) / step)))
    Fail(entry, "accessor " + std::to_string(index) + " reaches outside its buffer");
  return {view.data() + accessor.byteOffset, accessor.count, step, accessor.componentType};
}

float FloatAt(const AccessorBytes& bytes, std::size_t element, std::size_t component, const std::string& entry) {
  if (bytes.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) Fail(entry, "vertex data is not float");
  float value;
  // Copied rather than read through a float pointer, since an offset from the file need not be
  // aligned for float.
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

// A missing attribute gives -1. Checked refuses that as an accessor index, so POSITION is
// required, while for TEXCOORD_0 the caller takes it as a mesh without texture coordinates.
int Attribute(const tinygltf::Primitive& primitive, const std::string& name) {
  const auto found = primitive.attributes.find(name);
  return found == primitive.attributes.end() ? -1 : found->second;
}

// Only these two are decoded: the decoder's other formats are no part of
// glTF and would only widen what a hostile bundle can reach.
bool PngOrJpeg(std::span<const unsigned char> bytes) {
  constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
  const auto startsWith = [bytes](std::span<const unsigned char> signature) {
    // The length test comes first, or std::equal would read past the end of an image shorter than
    // the signature.
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
  };
  return startsWith(kPng) || startsWith(kJpeg);
}

// The material's base colour texture decoded within the budget, or none.
std::shared_ptr<const Picture> BaseColourTexture(const tinygltf::Model& model, const tinygltf::Material& material,
                                                 const std::string& entry, TextureBudget& budget) {
  const tinygltf::TextureInfo& info = material.pbrMetallicRoughness.baseColorTexture;
  if (info.index < 0) return nullptr;
  if (static_cast<std::size_t>(info.index) >= model.textures.size()) Fail(entry, "no texture " + std::to_string(info.index));
  if (info.texCoord != 0)
    Fail(entry, "the base colour texture is laid on through TEXCOORD_" + std::to_string(info.texCoord) + "; only TEXCOORD_0 is read");
  const int source = model.textures[static_cast<std::size_t>(info.index)].source;
  if (source < 0 || static_cast<std::size_t>(source) >= model.images.size())
    Fail(entry, "texture " + std::to_string(info.index) + " has no image");
  const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
  const std::string name = "image " + std::to_string(source);
  if (image.bufferView < 0) Fail(entry, name + " is given by URI; a bundle's images must lie in its models' own buffers");
  const std::span<const unsigned char> bytes = ViewBytes(model, image.bufferView, entry);
  if (!PngOrJpeg(bytes)) Fail(entry, name + " is not a PNG or JPEG image");
  try {
    const PictureSize size = DecodedSize(bytes);
    if (size.width > budget.maxSide || size.height > budget.maxSide)
      Fail(entry, name + " is " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, more than " +
                      std::to_string(budget.maxSide) + " a side");
    // Four bytes a pixel, multiplied in 64 bits: 32768 x 32768 pixels make 4294967296 bytes, which
    // 32 bits cannot hold.
    const std::uint64_t decoded = std::uint64_t{4} * static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
    if (decoded > budget.bytesLeft)
      Fail(entry, name + " decodes to " + std::to_string(decoded) + " bytes, more than the " + std::to_string(budget.bytesLeft) +
                      " the bundle's unpacked size has left");
    // The budget is the caller's, so later textures read with it get only what remains: 1024 x
    // 1024 pixels take 4194304 bytes from it.
    budget.bytesLeft -= decoded;
    return std::make_shared<const Picture>(DecodePicture(bytes));
  } catch (const PictureDecodeError& e) {
    Fail(entry, name + ": " + e.what());
  }
}

}  // namespace

ModelMesh ReadGlbMesh(std::string_view bytes, const std::string& entry, TextureBudget& budget) {
  tinygltf::TinyGLTF loader;
  // No file system: a buffer or image that names a file is not read.
  loader.SetFsCallbacks({nullptr, nullptr, nullptr, nullptr, nullptr});
  // Only the texture the material uses is decoded, after its checks.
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
  // Checked has tied the count to the bytes present, so a made-up count cannot cause a huge
  // reservation.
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
    // Without indices the vertices are taken in order: six of them give 0 to 5, two triangles.
    for (std::size_t i = 0; i < positions.count; ++i) mesh.triangles.push_back(static_cast<std::uint32_t>(i));
  }
  if (mesh.triangles.size() % 3 != 0) Fail(entry, "the index count is not a multiple of three");
  // Done once for indices read and indices made up above, so users of the mesh can look up
  // vertices without testing again.
  for (const std::uint32_t index : mesh.triangles)
    if (index >= mesh.vertices.size()) Fail(entry, "index " + std::to_string(index) + " outside the vertices");

  // A material index outside the list is passed over like none at all, leaving the default colour
  // and no texture.
  if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < model.materials.size()) {
    const tinygltf::Material& material = model.materials[static_cast<std::size_t>(primitive.material)];
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
      mesh.colour = {static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
                     static_cast<float>(factor[3])};
    // Tested before BaseColourTexture, so a mesh that cannot use its texture spends neither
    // decoding nor budget on it.
    if (material.pbrMetallicRoughness.baseColorTexture.index >= 0 && mesh.uvs.empty())
      Fail(entry, "the base colour texture needs texture coordinates (TEXCOORD_0)");
    mesh.texture = BaseColourTexture(model, material, entry, budget);
  }
  return mesh;
}

}  // namespace orvella
