/*
 * Keeps one set of GL buffers per mesh, found by the mesh's address. For hashes the whole mesh on
 * every call and uploads it again only when the hash differs, then stamps the entry with the
 * current frame number. EndFrame, called once after a frame's draws, drops entries that are dead
 * or long undrawn and advances that number.
 */
#include "platform/render/gl/gl_meshes.h"

#include <cstring>
#include <vector>

namespace orvella {

namespace {

// A mesh last drawn in frame 10 survives the sweep ending frame 40 and is released by that of
// frame 41.
constexpr long kKeptFrames = 30;

// FNV-1a over the mesh's arrays, eight bytes at a time.
std::uint64_t ContentsOf(const Mesh& mesh) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    // Of 20 bytes, two words cover the first 16 and the last four are mixed singly.
    for (; i + 8 <= bytes; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    // The length marks where each array ends, so the same bytes split differently between arrays
    // hash differently.
    hash = (hash ^ bytes) * 1099511628211ull;
  };
  mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vec3));
  mix(mesh.uv.data(), mesh.uv.size() * sizeof(Vec2));
  mix(mesh.triangles.data(), mesh.triangles.size() * sizeof(std::uint32_t));
  mix(mesh.normals.data(), mesh.normals.size() * sizeof(Vec3));
  return hash;
}

}  // namespace

GlMeshes::~GlMeshes() {
  for (auto& [key, entry] : entries_) Release(entry);
}

void GlMeshes::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertices);
  glDeleteBuffers(1, &entry.indices);
  entry.vertexArray = entry.vertices = entry.indices = 0;
}

void GlMeshes::Fill(Entry& entry, const Mesh& mesh) {
  // The mesh is const, so missing normals are worked out on a copy; normalsFrom points at
  // whichever mesh has one per vertex.
  Mesh lit;
  const Mesh* normalsFrom = &mesh;
  if (mesh.normals.size() != mesh.vertices.size()) {
    lit.vertices = mesh.vertices;
    lit.triangles = mesh.triangles;
    lit.RecalculateNormals();
    normalsFrom = &lit;
  }
  // Coordinates count only if there is one per vertex; otherwise each vertex gets a default Vec2.
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  std::vector<float> interleaved;
  interleaved.reserve(mesh.vertices.size() * 8);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = mesh.vertices[i], n = normalsFrom->normals[i];
    const Vec2 uv = hasUv ? mesh.uv[i] : Vec2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.triangles.size());
  // Indices left over after the last full triple are dropped: of 7, those at 0 to 5 are read.
  for (std::size_t t = 0; t + 3 <= mesh.triangles.size(); t += 3) {
    const std::uint32_t* corner = &mesh.triangles[t];
    if (corner[0] < mesh.vertices.size() && corner[1] < mesh.vertices.size() && corner[2] < mesh.vertices.size())
      indices.insert(indices.end(), corner, corner + 3);
  }
  if (entry.vertexArray == 0) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertices);
    glGenBuffers(1, &entry.indices);
  }
  // Bound first, because the vertex array records the index buffer and attribute layout set below.
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Eight floats make 32 bytes a vertex: position at 0, normal at 12, texture coordinates at 24.
  const GLsizei stride = 8 * sizeof(float);
  for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  // Counts the indices kept, which may be fewer than the mesh has, or 0.
  entry.indexCount = static_cast<GLsizei>(indices.size());
}

GlMesh GlMeshes::For(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh.get());
  // A new mesh can get the address of one that died. The weak pointer tells them apart, so the old
  // entry is not taken for the new mesh's.
  if (it != entries_.end() && it->second.mesh.lock() != mesh) {
    Release(it->second);
    entries_.erase(it);
    it = entries_.end();
  }
  const std::uint64_t contents = ContentsOf(*mesh);
  if (it == entries_.end()) {
    it = entries_.emplace(mesh.get(), Entry{}).first;
    it->second.mesh = mesh;
    Fill(it->second, *mesh);
  } else if (it->second.contents != contents) {
    Fill(it->second, *mesh);
  }
  it->second.contents = contents;
  it->second.lastFrame = frame_;
  return {it->second.vertexArray, it->second.indexCount};
}

void GlMeshes::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // erase returns the next entry, so only the other branch steps forward.
    if (it->second.mesh.expired() || frame_ - it->second.lastFrame > kKeptFrames) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace orvella
