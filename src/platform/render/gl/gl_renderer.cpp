#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/render/batch_overlap.h"
#include "platform/render/gl/egl_headless_output.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_error.h"
#include "platform/render/gl/gl_meshes.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_textures.h"

namespace orvella {

namespace {

void SetColor(GLint at, const Color& c) { glUniform4f(at, c.r, c.g, c.b, c.a); }

}  // namespace

struct GlRenderer::State {
  GlShaders shaders;
  GlTextures textures;
  GlMeshes meshes;
  GLuint flatArray = 0, flatBuffer = 0;
  GLuint framebuffer = 0;
  int width = 0, height = 0;
  bool blending = false;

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

  // Blending costs the software rasteriser a read and a mix per pixel: only
  // what can be seen through is blended.
  void Blend(bool on) {
    if (on == blending) return;
    blending = on;
    if (on)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  bool SeeThrough(const std::shared_ptr<const Picture>& picture, GLuint texture, const Color& color) {
    return color.a < 1 || (texture != textures.white() && !textures.Opaque(picture));
  }

  // Without `mayBlend`, every batch is drawn as opaque. Only the batches
  // whose `only` entry is true are drawn, all of them without `only`.
  void DrawFlat(const std::vector<ScreenBatch>& batches, bool mayBlend, const std::vector<bool>* only = nullptr) {
    std::vector<ScreenVertex> all;
    for (std::size_t i = 0; i < batches.size(); ++i)
      if (!only || (*only)[i]) all.insert(all.end(), batches[i].vertices.begin(), batches[i].vertices.end());
    if (all.empty()) return;
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(ScreenVertex)), all.data(), GL_STREAM_DRAW);
    const GlShader* inUse = nullptr;
    GLint first = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
      if (only && !(*only)[i]) continue;
      const ScreenBatch& b = batches[i];
      const GLuint texture = textures.For(b.texture);
      const GlShader& shader = shaders.Flat(GlShaders::FeaturesFor(texture != textures.white(), b.color, false));
      if (&shader != inUse) {
        inUse = &shader;
        glUseProgram(shader.program.id());
        glUniform2f(shader.screen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(shader.picture, 0);
      }
      Blend(mayBlend && SeeThrough(b.texture, texture, b.color));
      glBindTexture(GL_TEXTURE_2D, texture);
      SetColor(shader.color, b.color);
      glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(b.vertices.size()));
      first += static_cast<GLint>(b.vertices.size());
    }
  }

  // Depth testing is the caller's; depth is written only by opaque-coloured
  // draws and only with `writesDepth`.
  void DrawMeshes(std::span<const MeshDraw> draws, bool writesDepth) {
    for (const MeshDraw& d : draws) {
      if (!d.mesh) continue;
      const GlMesh shape = meshes.For(d.mesh);
      if (shape.indexCount == 0) continue;
      glDepthMask(writesDepth && d.color.a >= 1 ? GL_TRUE : GL_FALSE);
      if (d.bothSides)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      const GLuint texture = textures.For(d.texture);
      const GlShader& shader = shaders.Mesh(GlShaders::FeaturesFor(texture != textures.white(), d.color, d.lit));
      glUseProgram(shader.program.id());
      glUniform1i(shader.picture, 0);
      glUniformMatrix4fv(shader.objectToClip, 1, GL_FALSE, d.objectToClip.m.data());
      glUniformMatrix4fv(shader.objectToView, 1, GL_FALSE, d.objectToView.m.data());
      SetColor(shader.color, d.color);
      Blend(SeeThrough(d.texture, texture, d.color));
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindVertexArray(shape.vertexArray);
      glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_CULL_FACE);
  }

  // How many of the content's first draws cover what is behind them whatever
  // it is: drawn before the camera picture, they spare it the pixels they hide.
  std::size_t SolidLead(const std::vector<MeshDraw>& content) {
    std::size_t lead = 0;
    while (lead < content.size() &&
           !SeeThrough(content[lead].texture, textures.For(content[lead].texture), content[lead].color))
      ++lead;
    return lead;
  }

  // The UI batches that hide what is under them and that nothing earlier in
  // the UI overlaps: they may be drawn before everything else.
  std::vector<bool> UiCover(const std::vector<ScreenBatch>& ui) {
    std::vector<bool> cover = ClearOfEarlierBatches(ui);
    for (std::size_t i = 0; i < ui.size(); ++i)
      cover[i] = cover[i] && !SeeThrough(ui[i].texture, textures.For(ui[i].texture), ui[i].color);
    return cover;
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
  // A camera picture covers the frame: clearing its colour first is wasted;
  // only content tests depth.
  const GLbitfield clear = (list.cameraImage.empty() ? GL_COLOR_BUFFER_BIT : 0u) |
                           (list.content.empty() ? 0u : GL_DEPTH_BUFFER_BIT);
  if (clear) glClear(clear);
  // Front faces wind clockwise as the camera sees them.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  s.blending = false;
  // The frame stays opaque: blending leaves its alpha at 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glActiveTexture(GL_TEXTURE0);

  const std::span<const MeshDraw> content(list.content);
  const std::size_t solidLead = s.SolidLead(list.content);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Where the picture is depth-tested anyway, the UI's cover is drawn first,
  // at the near end of depth: the picture and the content skip the pixels
  // it hides.
  const bool covers = solidLead > 0 && !list.cameraImage.empty();
  std::vector<bool> cover;
  if (covers) {
    cover = s.UiCover(list.ui);
    glDepthRange(0, 0);
    glDepthMask(GL_TRUE);
    s.DrawFlat(list.ui, false, &cover);
    glDepthRange(0, 1);
  }
  s.DrawMeshes(content.first(solidLead), true);
  // The camera picture and the printed targets lie behind all content, at the
  // far end of depth, so they fill only the pixels the content left; the
  // picture is opaque: nothing to blend with.
  if (solidLead == 0) glDisable(GL_DEPTH_TEST);
  glDepthRange(1, 1);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  s.DrawFlat(list.cameraImage, false);
  // The rasteriser's threads start on the picture, the frame's largest
  // part, while the rest of the frame is sorted into their tiles.
  if (!list.cameraImage.empty()) glFlush();
  s.DrawMeshes(list.printedTargets, false);
  glDepthRange(0, 1);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  s.DrawMeshes(content.subspan(solidLead), true);
  glDisable(GL_DEPTH_TEST);
  if (covers) cover.flip();
  s.DrawFlat(list.ui, true, covers ? &cover : nullptr);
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
