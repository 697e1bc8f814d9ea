#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/gl/egl_headless_output.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_error.h"
#include "platform/render/gl/gl_meshes.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_textures.h"

namespace orvella {

namespace {

const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
uniform vec2 screen;
out vec2 uv;
void main() {
  uv = texel;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texel;
uniform mat4 objectToClip;
uniform mat4 objectToView;
out vec2 uv;
out vec3 viewNormal;
void main() {
  uv = texel;
  viewNormal = mat3(objectToView) * normal;
  gl_Position = objectToClip * vec4(position, 1.0);
})";

// The one light comes from above, left and behind the camera.
const char* const kFragment = R"(#version 330 core
in vec2 uv;
in vec3 viewNormal;
uniform sampler2D picture;
uniform vec4 color;
uniform bool lit;
out vec4 result;
void main() {
  vec4 base = texture(picture, uv) * color;
  if (lit) {
    vec3 n = normalize(viewNormal);
    float facing = max(dot(n, normalize(vec3(-0.35, 0.6, -0.7))), 0.0);
    base.rgb *= 0.45 + 0.55 * facing;
  }
  result = base;
})";

const char* const kFlatFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
uniform vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

void SetColor(GLint at, const Color& c) { glUniform4f(at, c.r, c.g, c.b, c.a); }

}  // namespace

struct GlRenderer::State {
  GlProgram flat{"flat", kFlatVertex, kFlatFragment};
  GlProgram mesh{"mesh", kMeshVertex, kFragment};
  GlTextures textures;
  GlMeshes meshes;
  GLuint flatArray = 0, flatBuffer = 0;
  GLuint framebuffer = 0;
  int width = 0, height = 0;

  State() {
    glGenVertexArrays(1, &flatArray);
    glGenBuffers(1, &flatBuffer);
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
  }
  ~State() {
    glDeleteVertexArrays(1, &flatArray);
    glDeleteBuffers(1, &flatBuffer);
  }

  void DrawFlat(const std::vector<ScreenBatch>& batches) {
    if (batches.empty()) return;
    std::vector<ScreenVertex> all;
    for (const ScreenBatch& b : batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    glUseProgram(flat.id());
    glUniform2f(flat.Uniform("screen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(flat.Uniform("picture"), 0);
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(ScreenVertex)), all.data(), GL_STREAM_DRAW);
    const GLint color = flat.Uniform("color");
    GLint first = 0;
    for (const ScreenBatch& b : batches) {
      glBindTexture(GL_TEXTURE_2D, textures.For(b.texture));
      SetColor(color, b.color);
      glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(b.vertices.size()));
      first += static_cast<GLint>(b.vertices.size());
    }
  }

  void DrawMeshes(const std::vector<MeshDraw>& draws, bool depthTested) {
    if (draws.empty()) return;
    glUseProgram(mesh.id());
    glUniform1i(mesh.Uniform("picture"), 0);
    const GLint clip = mesh.Uniform("objectToClip"), view = mesh.Uniform("objectToView");
    const GLint color = mesh.Uniform("color"), lit = mesh.Uniform("lit");
    if (depthTested) glEnable(GL_DEPTH_TEST);
    for (const MeshDraw& d : draws) {
      if (!d.mesh) continue;
      const GlMesh shape = meshes.For(d.mesh);
      if (shape.indexCount == 0) continue;
      glDepthMask(depthTested && d.color.a >= 1 ? GL_TRUE : GL_FALSE);
      if (d.bothSides)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      glUniformMatrix4fv(clip, 1, GL_FALSE, d.objectToClip.m.data());
      glUniformMatrix4fv(view, 1, GL_FALSE, d.objectToView.m.data());
      SetColor(color, d.color);
      glUniform1i(lit, d.lit ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, textures.For(d.texture));
      glBindVertexArray(shape.vertexArray);
      glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<GlOutput> output) : output_(std::move(output)) {
  output_->MakeCurrent();
  state_ = std::make_unique<State>();
  CheckGl("setting up the renderer");
}

GlRenderer::~GlRenderer() {
  output_->MakeCurrent();
  state_.reset();
}

void GlRenderer::Draw(const DrawList& list) {
  output_->MakeCurrent();
  State& s = *state_;
  s.framebuffer = output_->FramebufferFor(list.width, list.height);
  s.width = list.width;
  s.height = list.height;
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glViewport(0, 0, list.width, list.height);
  glClearColor(list.clear.r, list.clear.g, list.clear.b, 1);
  glDepthMask(GL_TRUE);
  // A camera picture covers the frame: clearing its colour first is wasted.
  glClear(list.cameraImage.empty() ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  // Front faces wind clockwise as the camera sees them.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
  // The frame stays opaque: blending leaves its alpha at 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glActiveTexture(GL_TEXTURE0);

  // The camera picture is opaque and first: nothing to blend with.
  glDisable(GL_BLEND);
  s.DrawFlat(list.cameraImage);
  glEnable(GL_BLEND);
  s.DrawMeshes(list.printedTargets, false);
  s.DrawMeshes(list.content, true);
  s.DrawFlat(list.ui);
  glBindVertexArray(0);
  s.textures.EndFrame();
  s.meshes.EndFrame();
  CheckGl("drawing a frame");
  output_->FinishFrame();
}

void GlRenderer::ReadFrame(Picture& into) {
  output_->MakeCurrent();
  State& s = *state_;
  into.width = s.width;
  into.height = s.height;
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  into.rgba.resize(row * static_cast<std::size_t>(s.height));
  if (into.rgba.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
  CheckGl("reading the frame");
  // GL's rows go up from the bottom; a picture's go down from the top.
  for (std::size_t top = 0, bottom = static_cast<std::size_t>(s.height) - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(into.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     into.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     into.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

std::unique_ptr<GlRenderer> MakeHeadlessGlRenderer() { return std::make_unique<GlRenderer>(EglHeadlessOutput::Create()); }

}  // namespace orvella
