#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/mesh.h"
#include "platform/render/gl/gl_api.h"

namespace orvella {

// A mesh as GL draws it: a vertex array of positions, normals and texture
// coordinates (attributes 0, 1, 2) and its triangle indices.
struct GlMesh {
  GLuint vertexArray = 0;
  GLsizei indexCount = 0;
};

// The GL buffers of the meshes a renderer draws, made on first use and made
// again when the mesh's contents change (meshes may be edited in place).
// Normals missing from a mesh are worked out from its faces; triangles that
// point past its vertices are left out. Kept while the mesh lives and is
// drawn. Needs the context current.
class GlMeshes {
 public:
  GlMeshes() = default;
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  GlMesh For(const std::shared_ptr<const Mesh>& mesh);
  void EndFrame();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t contents = 0;
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    long lastFrame = 0;
  };
  static void Fill(Entry& entry, const Mesh& mesh);
  static void Release(Entry& entry);

  long frame_ = 0;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace orvella
